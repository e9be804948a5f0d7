# Packaging, the installed files and the Debian package (CPack).

# make install and make deb: the program, its manual page, the desktop entry with its icons and
# AppStream data, and the licence and the changelog where Debian looks for them. The deb's
# run-time dependencies dpkg-shlibdeps reads off the program's shared libraries.
set(NUMORA_PACKAGING ${CMAKE_BINARY_DIR}/packaging)
foreach(text docs/numora.6 packaging/changelog)
  get_filename_component(name ${text} NAME)
  # -n: no name or time in the header, so that the same text gives the same bytes.
  add_custom_command(
    OUTPUT ${NUMORA_PACKAGING}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${NUMORA_PACKAGING}
    COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${CMAKE_SOURCE_DIR}/${text} ${NUMORA_PACKAGING}/${name}.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/${text}
    VERBATIM)
endforeach()
add_custom_target(numora_compressed_texts ALL DEPENDS ${NUMORA_PACKAGING}/numora.6.gz ${NUMORA_PACKAGING}/changelog.gz)
install(FILES ${NUMORA_PACKAGING}/numora.6.gz DESTINATION share/man/man6)
install(FILES packaging/numora.desktop DESTINATION share/applications)
install(FILES packaging/io.github.numora.NumoraLite.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${NUMORA_ICON_THEME} DESTINATION share/icons)
install(FILES packaging/copyright ${NUMORA_PACKAGING}/changelog.gz DESTINATION share/doc/numora)
# The web page (make web builds it, and make install and make deb build it first), for a web
# server to serve as it is. Its files are data, none executable.
set(NUMORA_WEB_SITE ${CMAKE_SOURCE_DIR}/build-web/site CACHE PATH "The web page's site folder (make web)")
install(DIRECTORY ${NUMORA_WEB_SITE}/ DESTINATION share/numora/web OPTIONAL
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME numora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picks numbers for the Megabloom 6-of-49 lottery")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Numora Lite is a small full-screen text-mode program made for the IBM PC"
  "under DOS, with a title screen, a splash window with its tune, a menu, the"
  "picks window, an about box and a farewell. It runs on a stand-in PC of its"
  "own, in a terminal of at least 80x25 or in a desktop window drawn as a VGA"
  "draws it, with keyboard, mouse, colour or monochrome, palette fades and the"
  "PC speaker's sound. From the command line it prints picks without a screen.")
set(CPACK_PACKAGE_CONTACT "Numora Lite developers <numora-lite@example.org>")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded only for the window and the sound: without it the program runs silent in the terminal.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-2.0-0")
include(CPack)
