# The faces the Windows package cuts out of font collections, cut here too
# (tests/font-subsets), so that test_windowsfonts checks on every build that
# they hold every character the game shows in their languages.
if(NOT WIN32 AND KORVANTIS_FONT_PYTHON AND TARGET test_windowsfonts)
  set(subset_outputs)
  foreach(font ${KORVANTIS_LANGUAGE_FONTS})
    if(font MATCHES "#")
      korvantis_bundle_font("${font}" ${CMAKE_CURRENT_BINARY_DIR}/font-subsets subset_outputs)
    endif()
  endforeach()
  add_custom_target(korvantis_font_subsets ALL DEPENDS ${subset_outputs})
  add_dependencies(test_windowsfonts korvantis_font_subsets)
endif()
