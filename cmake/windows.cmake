# Windows builds: the fonts the game falls back on where Windows lacks the
# faces of a language (the language table's "windows" fonts: IPA for the
# Japanese texts, Liberation for the English ones), in a "fonts" folder
# beside the game and beside the tests.
if(NOT WIN32)
  return()
endif()

set(font_outputs)
foreach(font ${KORVANTIS_LANGUAGE_FONTS})
  get_filename_component(font_name ${font} NAME)
  foreach(folder ${CMAKE_BINARY_DIR}/fonts ${CMAKE_BINARY_DIR}/tests/fonts)
    add_custom_command(OUTPUT ${folder}/${font_name}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font} ${folder}/${font_name}
      DEPENDS ${font})
    list(APPEND font_outputs ${folder}/${font_name})
  endforeach()
endforeach()
add_custom_target(korvantis_windows_fonts ALL DEPENDS ${font_outputs})
