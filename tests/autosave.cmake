# The child that the autosave test kills while it writes.
add_executable(autosave_writer helpers/autosave_writer.cpp)
target_link_libraries(autosave_writer PRIVATE korvantis_ui)
if(TARGET test_autosave)
  add_dependencies(test_autosave autosave_writer)
  target_compile_definitions(test_autosave PRIVATE
    KORVANTIS_AUTOSAVE_WRITER="$<TARGET_FILE:autosave_writer>")
endif()

# One run of the game, started by the tests of what is kept between runs.
add_executable(persist_probe helpers/persist_probe.cpp ${KORVANTIS_RESOURCE_OBJECTS})
target_link_libraries(persist_probe PRIVATE korvantis_ui)
foreach(test test_persistence test_settings_file test_user_folders)
  if(TARGET ${test})
    add_dependencies(${test} persist_probe)
    target_compile_definitions(${test} PRIVATE
      KORVANTIS_PERSIST_PROBE="$<TARGET_FILE:persist_probe>")
  endif()
endforeach()

# A game ended by closing its battle window, for the autosave test.
add_executable(battle_closer helpers/battle_closer.cpp ${KORVANTIS_RESOURCE_OBJECTS})
target_link_libraries(battle_closer PRIVATE korvantis_test_support)
if(TARGET test_autosave)
  add_dependencies(test_autosave battle_closer)
  target_compile_definitions(test_autosave PRIVATE
    KORVANTIS_BATTLE_CLOSER="$<TARGET_FILE:battle_closer>")
endif()

# Under Wine each kill starts a Windows process, seconds each on a busy
# machine: the kills may need more than QtTest's 5 minutes for one function.
if(CMAKE_CROSSCOMPILING AND TARGET test_autosave)
  set_property(TEST test_autosave APPEND PROPERTY ENVIRONMENT "QTEST_FUNCTION_TIMEOUT=1500000")
  set_tests_properties(test_autosave PROPERTIES TIMEOUT 1800)
endif()
