# Who may include whom, no include circles, no file over 800 lines.
add_test(NAME layers COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/layers/check_layers.sh ${CMAKE_SOURCE_DIR})
