# Fifty campaigns recorded and played again through the windows take a few
# minutes on a busy machine; under Wine, where every campaign takes many
# times longer, ten of them.
if(TARGET test_replay)
  set_tests_properties(test_replay PROPERTIES TIMEOUT 2400)
  if(CMAKE_CROSSCOMPILING)
    set_property(TEST test_replay APPEND PROPERTY ENVIRONMENT "KORVANTIS_REPLAY_CAMPAIGNS=10")
  endif()
endif()

# A campaign recorded by a run of its own, for the replay file test (and
# for recording on one system what another plays: scripts/windows.sh).
add_executable(replay_recorder helpers/replay_recorder.cpp ${KORVANTIS_RESOURCE_OBJECTS})
target_link_libraries(replay_recorder PRIVATE korvantis_test_support)
if(TARGET test_replay_file)
  add_dependencies(test_replay_file replay_recorder)
  target_compile_definitions(test_replay_file PRIVATE
    KORVANTIS_REPLAY_RECORDER="$<TARGET_FILE:replay_recorder>")
endif()
