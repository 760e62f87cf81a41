# Installing the game like any other desktop game: the program in bin/, its content in
# share/hornstorm/content (where the program looks for it beside its own folder), a menu entry and
# its icon; `cpack -G DEB` wraps the same tree into a Debian package.
include(GNUInstallDirs)

install(TARGETS hornstorm RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/hornstorm/content)
# The clips the build rendered, so an installed game starts without synthesising them.
install(DIRECTORY ${PROJECT_BINARY_DIR}/clips/ DESTINATION ${CMAKE_INSTALL_DATADIR}/hornstorm/content/clips
        FILES_MATCHING PATTERN "*.wav")
install(FILES ${PROJECT_SOURCE_DIR}/packaging/hornstorm.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/content/icons/hornstorm.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_PACKAGE_NAME hornstorm)
set(CPACK_PACKAGE_VENDOR "Hornstorm developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Steer a bull through a town and knock the civilians down head first")
set(CPACK_PACKAGE_CONTACT "Hornstorm developers <dev@hornstorm.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries come from dpkg-shlibdeps; the fonts and the software GL driver are files,
# not links, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1-mesa-dri, libegl-mesa0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
