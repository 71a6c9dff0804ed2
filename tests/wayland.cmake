# The game natively on Wayland, under a private headless Weston.
if(UNIX AND NOT APPLE)
  add_executable(test_wayland_session wayland/test_wayland_session.cpp ${KORVANTIS_RESOURCE_OBJECTS})
  target_link_libraries(test_wayland_session PRIVATE korvantis_test_support)
  add_test(NAME wayland_session
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wayland/wayland_session.sh $<TARGET_FILE:korvantis>
            $<TARGET_FILE:test_wayland_session> "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}")
  set_tests_properties(wayland_session PROPERTIES
    SKIP_RETURN_CODE 77
    TIMEOUT 900
    ENVIRONMENT "QT_LOGGING_RULES=qt.qpa.*=false")
endif()
