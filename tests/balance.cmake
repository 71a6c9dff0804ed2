# korvantis-balance: the library through GoogleTest, the program through its
# command line.
set(BALANCE_DIR ${CMAKE_SOURCE_DIR}/tools/balance)

add_executable(balance_tests ${BALANCE_DIR}/test/balance_test.cpp ${BALANCE_DIR}/test/advise_test.cpp
  ${BALANCE_DIR}/test/campaigns_test.cpp)
target_link_libraries(balance_tests PRIVATE korvantis_balance_lib GTest::gtest_main)
set_target_properties(balance_tests PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
gtest_discover_tests(balance_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT ${KORVANTIS_DISCOVERY_TIMEOUT} PROPERTIES TIMEOUT 120)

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
# 0 is a seed like any other.
add_balance_cli_test(seed_zero same "--duels|200|--seed|0")
# Runs of more than an hour need --yes.
add_balance_cli_test(bad_duels_need_yes bad "--duels|1000000000000" "-DEXPECT=would take about [0-9]+ days on one core; add --yes")

# advise: one position's exact chances as JSON; impossible positions are refused.
add_balance_cli_test(advise_example advise
  "advise|--own-luck|3,7|--own-cards|5,6|--own-troops|2|--own-steps|2|--own-level|3|--opp-luck|2,9|--opp-troops|3|--opp-level|4"
  "-DEXPECT=deploy")
add_balance_cli_test(advise_no_troops advise
  "advise|--own-luck|3|--own-troops|0|--own-steps|1|--own-level|1|--opp-luck|2,9|--opp-troops|3|--opp-level|4|--opp-ruler"
  "-DEXPECT=sortie")
add_balance_cli_test(advise_help help "advise|--help")
set(ADVISE_BAD_ARGS
  luck_outside    "advise|--own-luck|3,0|--own-troops|2|--own-steps|2|--own-level|3|--opp-luck|2,9|--opp-troops|3|--opp-level|4" "own luck number 0 is outside 1-9"
  luck_repeated   "advise|--own-luck|3,7|--own-troops|2|--own-steps|2|--own-level|3|--opp-luck|9,9|--opp-troops|3|--opp-level|4" "opponent's luck number 9 is repeated"
  too_many_steps  "advise|--own-luck|3,7|--own-troops|2|--own-steps|6|--own-level|3|--opp-luck|2,9|--opp-troops|3|--opp-level|4" "own steps 6 are outside 0-5"
  troops_outside  "advise|--own-luck|3,7|--own-troops|2|--own-steps|2|--own-level|3|--opp-luck|2,9|--opp-troops|9|--opp-level|4" "opponent's troops 9 are outside 0-5"
  level_outside   "advise|--own-luck|3,7|--own-troops|2|--own-steps|2|--own-level|7|--opp-luck|2,9|--opp-troops|3|--opp-level|4" "own level 7 is outside 1-6"
  missing         "advise|--own-luck|3,7" "--own-troops is missing")
while(ADVISE_BAD_ARGS)
  list(POP_FRONT ADVISE_BAD_ARGS name args says)
  add_balance_cli_test(advise_bad_${name} bad "${args}" "-DEXPECT=${says}")
endwhile()
add_balance_cli_test(help help "--help")

# campaigns: whole campaigns without windows; a seed gives the same run.
add_balance_cli_test(campaigns_same_seed same "campaigns|--nation|shu|--difficulty|hard|--campaigns|30|--seed|5")
add_balance_cli_test(campaigns_same_seed_json same "campaigns|--json|--nation=wu|--player=guide|--campaigns=10")
add_balance_cli_test(campaigns_other_seed differ "campaigns|--json|--campaigns|200|--seed|1"
  "-DARGS2=campaigns|--json|--campaigns|200|--seed|2")
add_balance_cli_test(campaigns_json campaigns_json "campaigns|--json|--difficulty|easy|--campaigns|300")
add_balance_cli_test(campaigns_help help "campaigns|--help")
set(CAMPAIGN_BAD_ARGS
  nation         "campaigns|--nation|qin"                "--nation is 'wei', 'wu' or 'shu', not 'qin'"
  difficulty     "campaigns|--difficulty=Hard"           "--difficulty is 'easy', 'normal' or 'hard', not 'Hard'"
  player         "campaigns|--player|optimal"            "--player is 'computer' or 'guide', not 'optimal'"
  campaigns_zero "campaigns|--campaigns|0"               "--campaigns needs a positive whole number, not '0'"
  campaigns_huge "campaigns|--campaigns|1000000000"      "--campaigns may be at most 100000000"
  missing_value  "campaigns|--seed"                      "--seed needs a value"
  unknown        "campaigns|--duels|5"                   "unknown argument '--duels'")
while(CAMPAIGN_BAD_ARGS)
  list(POP_FRONT CAMPAIGN_BAD_ARGS name args says)
  add_balance_cli_test(campaigns_bad_${name} bad "${args}" "-DEXPECT=${says}")
endwhile()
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
  seed_trailing_junk    "--seed=12abc"
  json_with_value       "--json=yes"
  single_dash           "-json")
while(BALANCE_BAD_ARGS)
  list(POP_FRONT BALANCE_BAD_ARGS name args)
  add_balance_cli_test(bad_${name} bad "${args}")
endwhile()
