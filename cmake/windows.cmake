# Windows builds: the fonts the game falls back on where Windows lacks the
# faces of its windows (IPA for the Japanese texts, Liberation for the
# English ones), in a "fonts" folder beside the game and beside the tests.
if(NOT WIN32)
  return()
endif()

set(KORVANTIS_WINDOWS_FONTS
  /usr/share/fonts/opentype/ipafont-mincho/ipam.ttf
  /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf
  /usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf
  /usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf
  /usr/share/fonts/truetype/liberation2/LiberationSerif-Italic.ttf
  /usr/share/fonts/truetype/liberation2/LiberationSerif-BoldItalic.ttf
  /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
  /usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf
  CACHE STRING "Fonts that go beside the Windows game")
set(font_outputs)
foreach(font ${KORVANTIS_WINDOWS_FONTS})
  get_filename_component(font_name ${font} NAME)
  foreach(folder ${CMAKE_BINARY_DIR}/fonts ${CMAKE_BINARY_DIR}/tests/fonts)
    add_custom_command(OUTPUT ${folder}/${font_name}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font} ${folder}/${font_name}
      DEPENDS ${font})
    list(APPEND font_outputs ${folder}/${font_name})
  endforeach()
endforeach()
add_custom_target(korvantis_windows_fonts ALL DEPENDS ${font_outputs})
