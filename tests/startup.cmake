# The real game started where no window can open: one clear line, a plain
# non-zero exit, no abort.
if(UNIX AND NOT APPLE)
  foreach(case nothing_set display_not_running unknown_platform unknown_platform_argument wayland_plugin_missing)
    add_test(NAME startup_without_display_${case}
      COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:korvantis> -DCASE=${case}
              "-DQT_PLUGINS=${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}"
              -P ${CMAKE_CURRENT_SOURCE_DIR}/startup/check_no_display.cmake)
    set_tests_properties(startup_without_display_${case} PROPERTIES TIMEOUT 120)
  endforeach()
elseif(WIN32)
  add_skipped_test(startup_without_display "Windows always has a desktop; the game has no display check there")
endif()
