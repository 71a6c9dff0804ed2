# The text-fit check once more at twice the scale.
if(TARGET test_textfit)
  add_test(NAME test_textfit_scale2 COMMAND test_textfit)
  set_tests_properties(test_textfit_scale2 PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2" TIMEOUT 600)
endif()

# And in English, at both scales.
if(TARGET test_textfit)
  add_test(NAME test_textfit_english COMMAND test_textfit)
  set_tests_properties(test_textfit_english PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KORVANTIS_TEST_LANGUAGE=en" TIMEOUT 600)
  add_test(NAME test_textfit_english_scale2 COMMAND test_textfit)
  set_tests_properties(test_textfit_english_scale2 PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2;KORVANTIS_TEST_LANGUAGE=en" TIMEOUT 600)
endif()

# And in every further language of the table, at both scales, with the
# guide's strip and reports: test_textfit_<code>, test_guide_textfit_<code>.
string(JSON textfit_languages LENGTH "${language_table}" languages)
math(EXPR textfit_last "${textfit_languages} - 1")
foreach(index RANGE ${textfit_last})
  string(JSON code GET "${language_table}" languages ${index} code)
  if(code STREQUAL "ja" OR code STREQUAL "en")
    continue() # the tests above
  endif()
  foreach(test test_textfit test_guide_textfit)
    if(TARGET ${test})
      add_test(NAME ${test}_${code} COMMAND ${test})
      set_tests_properties(${test}_${code} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KORVANTIS_TEST_LANGUAGE=${code}" TIMEOUT 600)
      add_test(NAME ${test}_${code}_scale2 COMMAND ${test})
      set_tests_properties(${test}_${code}_scale2 PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2;KORVANTIS_TEST_LANGUAGE=${code}" TIMEOUT 600)
    endif()
  endforeach()
endforeach()
