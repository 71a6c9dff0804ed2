# Music through private PipeWire and PulseAudio servers. Timing-sensitive on
# a loaded machine, so it runs alone.
if(WIN32)
  add_skipped_test(test_sound_servers "PipeWire and PulseAudio are Linux sound servers")
  return()
endif()
add_library(korvantis_sound_support STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/sound/privatesoundserver.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/sound/recordinganalysis.cpp)
target_link_libraries(korvantis_sound_support PUBLIC Qt6::Core)
target_include_directories(korvantis_sound_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/sound)

add_executable(test_sound_servers sound/test_sound_servers.cpp ${KORVANTIS_RESOURCE_OBJECTS})
target_link_libraries(test_sound_servers PRIVATE korvantis_test_support korvantis_sound_support)
add_test(NAME test_sound_servers COMMAND test_sound_servers)
set_tests_properties(test_sound_servers PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false"
  RUN_SERIAL TRUE
  TIMEOUT 300)
