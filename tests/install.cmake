if(WIN32)
  add_skipped_test(install_check "the Linux installation (file layout, desktop entry, AppStream); Windows gets a zip")
  return()
endif()
add_test(NAME install_check
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install_test.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
