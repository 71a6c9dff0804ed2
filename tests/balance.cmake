# korvantis-balance: the library through GoogleTest, the program through its
# command line.
set(BALANCE_DIR ${CMAKE_SOURCE_DIR}/tools/balance)

add_executable(balance_tests ${BALANCE_DIR}/test/balance_test.cpp)
target_link_libraries(balance_tests PRIVATE korvantis_balance_lib GTest::gtest_main)
set_target_properties(balance_tests PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
gtest_discover_tests(balance_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 120)

function(add_balance_cli_test name mode args)
  add_test(NAME balance_cli_${name}
    COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:korvantis-balance> "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
            -DMODE=${mode} "-DARGS=${args}" ${ARGN}
            -P ${BALANCE_DIR}/test/check_cli.cmake)
endfunction()

add_balance_cli_test(same_seed_table same "--duels|2000|--seed|7")
add_balance_cli_test(same_seed_json same "--json|--duels=2000|--seed=7")
add_balance_cli_test(other_seed differ "--json|--duels|2000|--seed|7" "-DARGS2=--json|--duels|2000|--seed|8")
add_balance_cli_test(json_document json "--json|--duels|500")
add_balance_cli_test(help help "--help")
if(UNIX)
  add_balance_cli_test(lost_table lost_output "--duels|10")
  add_balance_cli_test(lost_json lost_output "--json|--duels|10")
  add_balance_cli_test(lost_help lost_output "--help")
endif()

# Numbers too large for their option say so, however many digits they have.
add_balance_cli_test(bad_duels_overflow bad "--duels|99999999999999999999" "-DEXPECT=--duels may be at most 1000000000000")
add_balance_cli_test(bad_seed_overflow bad "--seed|99999999999999999999" "-DEXPECT=--seed may be at most 18446744073709551615")

# Bad command lines: exit code 2 and the usage text on standard error.
set(BALANCE_BAD_ARGS
  unknown_option        "--fast"
  stray_argument        "table"
  duels_missing         "--duels"
  duels_empty           "--duels="
  duels_not_a_number    "--duels|many"
  duels_zero            "--duels|0"
  duels_negative        "--duels|-5"
  duels_plus_sign       "--duels|+5"
  duels_trailing_junk   "--duels|100x"
  duels_fraction        "--duels|1.5"
  duels_too_many        "--duels|99999999999999999999999"
  seed_missing_at_end   "--json|--seed"
  seed_followed_by_flag "--seed|--json"
  seed_zero             "--seed|0"
  seed_trailing_junk    "--seed=12abc"
  json_with_value       "--json=yes"
  single_dash           "-json")
while(BALANCE_BAD_ARGS)
  list(POP_FRONT BALANCE_BAD_ARGS name args)
  add_balance_cli_test(bad_${name} bad "${args}")
endwhile()
