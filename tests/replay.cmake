# Fifty campaigns recorded and played again through the windows take a few
# minutes on a busy machine.
set_tests_properties(test_replay PROPERTIES TIMEOUT 2400)
