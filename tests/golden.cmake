# Fifty-odd whole campaigns, each traced draw by draw: let CTest's limit, not
# QtTest's five minutes per function, decide when they have hung.
set_property(TEST test_golden_trace APPEND PROPERTY ENVIRONMENT "QTEST_FUNCTION_TIMEOUT=1700000")
set_tests_properties(test_golden_trace PROPERTIES TIMEOUT 1800)
set_property(TEST test_decisions APPEND PROPERTY ENVIRONMENT "QTEST_FUNCTION_TIMEOUT=590000")
