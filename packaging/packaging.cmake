# Installing the program on a Linux desktop (cmake --install) and its Debian package
# (cpack -G DEB): the program, its launcher entry, its icon in the desktop's icon theme and
# the udev rule that lets the logged-in user open the processor's USB interface.
include(GNUInstallDirs)

# Installing and packing take the program as built; building is a step of its own. Otherwise
# every install and every package would first check all the tests and benchmarks too.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# udev reads its rules below the prefix's lib/, whatever the library folder of the machine.
set(PONDRAKE_UDEV_RULES_DIR "lib/udev/rules.d"
    CACHE STRING "Folder of the udev rule, relative to the install prefix")

install(TARGETS pondrake RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/pondrake.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/70-pondrake.rules DESTINATION ${PONDRAKE_UDEV_RULES_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pondrake)
set(CPACK_PACKAGE_VERSION 5.1.0) # the version the about box shows
set(CPACK_PACKAGE_CONTACT "Pondrake editor maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Editor and remote control for the Pondrake four-channel karaoke audio processor")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_STRIP_FILES ON)
# The Qt and hidapi libraries come from the program's own links (dpkg-shlibdeps); the fonts
# are named here: the one that shows the Chinese texts and the metric stand-ins for the
# forms' families, so that texts fit the widgets laid out for them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, fonts-wqy-zenhei, fonts-liberation2, fonts-crosextra-carlito, fonts-crosextra-caladea, fonts-arphic-uming, fonts-dejavu-core, qttranslations5-l10n")
include(CPack)
