# The guide's text fit once more at twice the scale, and in English at both.
if(TARGET test_guide_textfit)
  add_test(NAME test_guide_textfit_scale2 COMMAND test_guide_textfit)
  set_tests_properties(test_guide_textfit_scale2 PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2" TIMEOUT 600)
  add_test(NAME test_guide_textfit_english COMMAND test_guide_textfit)
  set_tests_properties(test_guide_textfit_english PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KORVANTIS_TEST_LANGUAGE=en" TIMEOUT 600)
  add_test(NAME test_guide_textfit_english_scale2 COMMAND test_guide_textfit)
  set_tests_properties(test_guide_textfit_english_scale2 PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2;KORVANTIS_TEST_LANGUAGE=en" TIMEOUT 600)
endif()
# Whole campaigns: CTest's limit, not QtTest's five minutes per function.
if(TARGET test_guide)
  set_property(TEST test_guide APPEND PROPERTY ENVIRONMENT "QTEST_FUNCTION_TIMEOUT=590000")
endif()
