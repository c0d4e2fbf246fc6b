# What `cmake --install` lays out and CPack packs: the programs in bin/, the resources in
# share/vorlane/ (where the installed game looks for them, beside its own prefix), and the
# desktop's menu entry, icons and AppStream metainfo under the application id org.vorlane.game.
include(GNUInstallDirs)

set(VORLANE_APP_ID org.vorlane.game)

# Everything the game needs to run from the build tree, and nothing else (scripts/play.sh).
add_custom_target(vorlane_game)
foreach(part vorlane vorlane_assets vorlane_text_assets vorlane_puzzle_packs)
  if(TARGET ${part})
    add_dependencies(vorlane_game ${part})
  endif()
endforeach()

foreach(program vorlane vorlane-cli vorlane-server)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

if(NOT VORLANE_CORE_ONLY)
  # The generated resources, less the desktop icons, which go where the desktop looks.
  install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vorlane
          PATTERN icons EXCLUDE)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/${VORLANE_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/${VORLANE_APP_ID}.metainfo.xml.in
                 ${CMAKE_BINARY_DIR}/packaging/${VORLANE_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/${VORLANE_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  include(${CMAKE_SOURCE_DIR}/packaging/debian.cmake)
endif()
