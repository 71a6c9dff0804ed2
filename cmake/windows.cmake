# Windows builds: the fonts the game falls back on where Windows lacks the
# faces of a language (the language table's "windows" fonts: IPA for the
# Japanese texts, Liberation for the English ones, the Noto CJK faces cut
# down to the game's characters for Chinese), in a "fonts" folder beside
# the game and beside the tests.
if(NOT WIN32)
  return()
endif()

set(font_outputs)
foreach(font ${KORVANTIS_LANGUAGE_FONTS})
  foreach(folder ${CMAKE_BINARY_DIR}/fonts ${CMAKE_BINARY_DIR}/tests/fonts)
    korvantis_bundle_font("${font}" ${folder} font_outputs)
  endforeach()
endforeach()
add_custom_target(korvantis_windows_fonts ALL DEPENDS ${font_outputs})
