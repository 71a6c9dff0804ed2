# The LeakSanitizer suppression file: present, and naming system libraries only.
add_test(NAME lsan_suppressions_name_system_libraries_only
  COMMAND ${CMAKE_COMMAND} -DSUPP=${CMAKE_SOURCE_DIR}/tools/sanitizer/lsan.supp
          -P ${CMAKE_CURRENT_SOURCE_DIR}/sanitizer/check_lsan_supp.cmake)
