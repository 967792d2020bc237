# Installing the program on a Linux desktop (cmake --install) and its Debian package
# (cpack -G DEB): the program, its launcher entry, its icon in the desktop's icon theme, its
# entry in the software centres' catalogue, the udev rule that lets the logged-in user open the
# processor's USB interface, its manual page, and the copyright and changelog Debian asks for.
include(GNUInstallDirs)

# The editor's name for the desktop (reverse domain name): the launcher entry is installed
# under it, the catalogue entry carries it and the program gives it to the desktop, which
# finds the entry of a running window by it. The contact is the project's, never a person's.
set(PONDRAKE_APP_ID example.pondrake.Editor)
set(PONDRAKE_CONTACT "Pondrake editor maintainers <maintainers@pondrake.example>")
# Where the README's picture, docs/main-window.png, is published for the software centres.
set(PONDRAKE_SCREENSHOT_URL https://pondrake.example/main-window.png)
target_compile_definitions(pondrake PRIVATE PONDRAKE_APP_ID="${PONDRAKE_APP_ID}")

# Installing and packing take the program as built; building is a step of its own. Otherwise
# every install and every package would first check all the tests and benchmarks too.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# udev reads its rules below the prefix's lib/, whatever the library folder of the machine.
set(PONDRAKE_UDEV_RULES_DIR "lib/udev/rules.d"
    CACHE STRING "Folder of the udev rule, relative to the install prefix")

set(generated ${PROJECT_BINARY_DIR}/packaging)
set(metainfo ${generated}/${PONDRAKE_APP_ID}.metainfo.xml)
configure_file(${CMAKE_CURRENT_LIST_DIR}/pondrake.metainfo.xml.in ${metainfo} @ONLY)

# Debian keeps the changelog and manual pages compressed, without the compressor's name and
# time stamp, so that the same text always packs to the same bytes. They are made with the
# program, since installing and packing build nothing.
set(compressed)
foreach(text changelog pondrake.1)
    add_custom_command(OUTPUT ${generated}/${text}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/${text} ${generated}/${text}
        COMMAND gzip -9nf ${generated}/${text}
        DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${text}
        VERBATIM)
    list(APPEND compressed ${generated}/${text}.gz)
endforeach()
add_custom_target(pondrake_compressed_docs DEPENDS ${compressed})
add_dependencies(pondrake pondrake_compressed_docs)

set(docdir ${CMAKE_INSTALL_DATADIR}/doc/pondrake) # Debian's folder is named after the package
install(TARGETS pondrake RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/pondrake.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
    RENAME ${PONDRAKE_APP_ID}.desktop)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/70-pondrake.rules DESTINATION ${PONDRAKE_UDEV_RULES_DIR})
install(FILES ${generated}/pondrake.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${generated}/changelog.gz DESTINATION ${docdir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pondrake)
set(CPACK_PACKAGE_VERSION 5.1.0) # the version the about box shows
set(CPACK_PACKAGE_CONTACT "${PONDRAKE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Editor and remote control for the Pondrake four-channel karaoke audio processor")
# Lines of at most 80 characters; CPack indents them and marks the empty one.
set(CPACK_PACKAGE_DESCRIPTION [=[
The Pondrake editor shows every parameter of the Pondrake four-channel karaoke
audio processor in one window and sends each change to the processor as it is
made: levels, equalisers, crossover filters, delays, dynamics and effects of
the microphones, the music input and every output, and the sixteen programs
kept on the processor. Programs and settings can be saved to files.

It needs the processor connected over RS-232 (a serial port or a USB-serial
adapter, whose device file belongs to the group dialout) or over USB (the
package's udev rule gives the user at the machine access). Without a
processor it starts offline.]=])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_STRIP_FILES ON)
# The Qt and hidapi libraries come from the program's own links (dpkg-shlibdeps); the fonts
# are named here: the one that shows the Chinese texts and the metric stand-ins for the
# forms' families, so that texts fit the widgets laid out for them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, fonts-wqy-zenhei, fonts-liberation2, fonts-crosextra-carlito, fonts-crosextra-caladea, fonts-arphic-uming, fonts-dejavu-core, qttranslations5-l10n")
include(CPack)
