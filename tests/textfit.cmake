# The text-fit check once more at twice the scale.
if(TARGET test_textfit)
  add_test(NAME test_textfit_scale2 COMMAND test_textfit)
  set_tests_properties(test_textfit_scale2 PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2" TIMEOUT 600)
endif()
