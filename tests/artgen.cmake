# The pictures in resources/ are the ones tools/artgen draws, the special
# cards of every language included (their names come from the glossary).
if(TARGET artgen AND NOT CMAKE_CROSSCOMPILING)
  add_test(NAME artgen_pictures
    COMMAND ${CMAKE_COMMAND} -DARTGEN=$<TARGET_FILE:artgen> -DSOURCE=${CMAKE_SOURCE_DIR}
      -DWORK=${CMAKE_CURRENT_BINARY_DIR}/artgen-check -P ${CMAKE_CURRENT_SOURCE_DIR}/artgen/check_pictures.cmake)
  set_tests_properties(artgen_pictures PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endif()
