# The version the game reports: `korvantis --version` on every system, and on
# Windows the version resource that Explorer's properties and "Apps" show,
# with the icon Explorer and the shortcuts use.
set(KORVANTIS_PUBLISHER "The Korvantis developers")
set(KORVANTIS_COPYRIGHT "Copyright (C) 2026 The Korvantis developers")
set_source_files_properties(platform/commandline.cpp PROPERTIES
  COMPILE_DEFINITIONS "KORVANTIS_VERSION=\"${PROJECT_VERSION}\"")

if(WIN32)
  # The resource compiler wants four numbers: 0.9 is 0,9,0,0.
  set(version_numbers)
  foreach(part MAJOR MINOR PATCH TWEAK)
    if("${PROJECT_VERSION_${part}}" STREQUAL "")
      list(APPEND version_numbers 0)
    else()
      list(APPEND version_numbers ${PROJECT_VERSION_${part}})
    endif()
  endforeach()
  list(JOIN version_numbers "," KORVANTIS_VERSION_COMMAS)
  enable_language(RC)
  configure_file(resources/windows/korvantis.rc.in ${CMAKE_BINARY_DIR}/korvantis.rc @ONLY)
  target_sources(korvantis PRIVATE ${CMAKE_BINARY_DIR}/korvantis.rc)
endif()
