# Installation. The game looks for its music and help in its own folder, so
# on Linux it lives in a private folder with a link from bin/.
include(GNUInstallDirs)

if(WIN32)
  set(KORVANTIS_GAME_DIR ${CMAKE_INSTALL_BINDIR})
else()
  set(KORVANTIS_GAME_DIR ${CMAKE_INSTALL_LIBDIR}/korvantis)
endif()

install(TARGETS korvantis RUNTIME DESTINATION ${KORVANTIS_GAME_DIR})
foreach(runtime_file ${KORVANTIS_RUNTIME_FILES})
  if(EXISTS ${CMAKE_SOURCE_DIR}/${runtime_file})
    install(FILES ${CMAKE_SOURCE_DIR}/${runtime_file} DESTINATION ${KORVANTIS_GAME_DIR})
  endif()
endforeach()

if(NOT WIN32)
  # The link is made at install time, under whatever prefix is chosen then.
  install(CODE "
    set(bin_dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${bin_dir}\")
    file(RELATIVE_PATH link_target \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\"
         \"\${CMAKE_INSTALL_PREFIX}/${KORVANTIS_GAME_DIR}/korvantis\")
    file(CREATE_LINK \"\${link_target}\" \"\${bin_dir}/korvantis\" SYMBOLIC)
    message(STATUS \"Installing: \${bin_dir}/korvantis -> \${link_target}\")")
  install(FILES resources/desktop/org.korvantis.Korvantis.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES resources/desktop/org.korvantis.Korvantis.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  # The manual page carries the version and the month of the release.
  file(READ resources/desktop/org.korvantis.Korvantis.metainfo.xml metainfo)
  string(REGEX MATCH "<release version=\"[^\"]*\" date=\"([0-9]+)-([0-9]+)" release_match "${metainfo}")
  set(month_names January February March April May June July August September October November December)
  math(EXPR month_index "${CMAKE_MATCH_2} - 1")
  list(GET month_names ${month_index} month_name)
  set(KORVANTIS_MAN_DATE "${month_name} ${CMAKE_MATCH_1}")
  configure_file(resources/man/korvantis.6.in ${CMAKE_BINARY_DIR}/korvantis.6 @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/korvantis.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  if(EXISTS ${CMAKE_SOURCE_DIR}/resources/icons/hicolor)
    install(DIRECTORY resources/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
  endif()
endif()
