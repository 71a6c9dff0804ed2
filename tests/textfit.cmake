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
