# The child that the autosave test kills while it writes.
add_executable(autosave_writer helpers/autosave_writer.cpp)
target_link_libraries(autosave_writer PRIVATE korvantis_ui)
if(TARGET test_autosave)
  add_dependencies(test_autosave autosave_writer)
  target_compile_definitions(test_autosave PRIVATE
    KORVANTIS_AUTOSAVE_WRITER="$<TARGET_FILE:autosave_writer>")
endif()
