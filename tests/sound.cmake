# Music through private PipeWire and PulseAudio servers, and through
# FluidSynth's ALSA output to PulseAudio. Timing-sensitive on a loaded
# machine, so it runs alone.
if(WIN32)
  add_skipped_test(test_sound_servers "PipeWire and PulseAudio are Linux sound servers")
  return()
endif()
add_library(korvantis_sound_support STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/sound/privatesoundserver.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/sound/recordinganalysis.cpp)
target_link_libraries(korvantis_sound_support PUBLIC Qt6::Core)
target_include_directories(korvantis_sound_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/sound)

add_executable(test_sound_servers sound/test_sound_servers.cpp sound/renderedopening.cpp ${KORVANTIS_RESOURCE_OBJECTS})
target_link_libraries(test_sound_servers PRIVATE korvantis_test_support korvantis_sound_support)
add_test(NAME test_sound_servers COMMAND test_sound_servers)
set_tests_properties(test_sound_servers PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false"
  RUN_SERIAL TRUE
  TIMEOUT 600)

# The opening check itself, on offline renderings with made dropouts.
add_executable(test_opening_match sound/test_opening_match.cpp sound/renderedopening.cpp ${KORVANTIS_RESOURCE_OBJECTS})
target_link_libraries(test_opening_match PRIVATE korvantis_test_support korvantis_sound_support)
add_test(NAME test_opening_match COMMAND test_opening_match)
set_tests_properties(test_opening_match PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false"
  TIMEOUT 300)

add_executable(test_music_preparation sound/test_music_preparation.cpp ${KORVANTIS_RESOURCE_OBJECTS})
target_link_libraries(test_music_preparation PRIVATE korvantis_test_support)
add_test(NAME test_music_preparation COMMAND test_music_preparation)
set_tests_properties(test_music_preparation PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false"
  TIMEOUT 300)

# The loop plays a short piece of its own.
target_sources(test_music_loop PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/sound/shortpiece.cpp)
target_include_directories(test_music_loop PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/sound)

# The copy kept between runs: one run of the helper renders and keeps it,
# another plays from it.
add_executable(music_copy_player helpers/music_copy_player.cpp)
target_link_libraries(music_copy_player PRIVATE korvantis_ui)
add_dependencies(test_music_copy_file music_copy_player)
target_sources(test_music_copy_file PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/sound/shortpiece.cpp)
target_include_directories(test_music_copy_file PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/sound)
target_compile_definitions(test_music_copy_file PRIVATE
  KORVANTIS_MUSIC_COPY_PLAYER="$<TARGET_FILE:music_copy_player>")

# Hostile headers of the kept copy, read by a second run of the helper.
add_executable(test_music_copy_header sound/test_music_copy_header.cpp sound/shortpiece.cpp)
target_link_libraries(test_music_copy_header PRIVATE korvantis_test_support)
add_dependencies(test_music_copy_header music_copy_player)
target_compile_definitions(test_music_copy_header PRIVATE
  KORVANTIS_MUSIC_COPY_PLAYER="$<TARGET_FILE:music_copy_player>")
add_test(NAME test_music_copy_header COMMAND test_music_copy_header)
set_tests_properties(test_music_copy_header PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false"
  TIMEOUT 300)

# Quitting with the music on while the system bus accepts and never answers.
add_executable(quit_during_music sound/quit_during_music.cpp ${KORVANTIS_RESOURCE_OBJECTS})
target_link_libraries(quit_during_music PRIVATE korvantis_test_support)
add_executable(test_quit_silent_bus sound/test_quit_silent_bus.cpp)
target_link_libraries(test_quit_silent_bus PRIVATE korvantis_sound_support Qt6::Test)
add_dependencies(test_quit_silent_bus quit_during_music)
target_compile_definitions(test_quit_silent_bus PRIVATE
  KORVANTIS_QUIT_DURING_MUSIC="$<TARGET_FILE:quit_during_music>")
add_test(NAME test_quit_silent_bus COMMAND test_quit_silent_bus)
set_tests_properties(test_quit_silent_bus PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false"
  RUN_SERIAL TRUE
  TIMEOUT 300)
