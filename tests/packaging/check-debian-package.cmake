# cpack -G DEB: the package holds what an install puts below /usr, and depends on the Qt,
# hidapi and font packages the program needs.
include(${CMAKE_CURRENT_LIST_DIR}/installed-files.cmake)

file(REMOVE_RECURSE ${WORK})
run_checked(${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK})
file(GLOB packages ${WORK}/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one package in ${WORK}, found: ${packages}")
endif()

run_checked(dpkg-deb -c ${packages})
string(REPLACE "\n" ";" lines "${run_output}")
set(files)
foreach(line IN LISTS lines)
    # "-rw-r--r-- root/root 1234 2026-01-01 00:00 ./usr/bin/pondrake": files only, below /usr.
    if(line MATCHES "^-.* \\./usr/(.+)$")
        list(APPEND files ${CMAKE_MATCH_1})
    elseif(line MATCHES "^[^d]")
        message(FATAL_ERROR "unexpected entry in the package: ${line}")
    endif()
endforeach()
expect_same_files("the package" "${files}")

run_checked(dpkg-deb -f ${packages} Depends)
foreach(package libqt5core5a libqt5gui5 libqt5widgets5 libqt5serialport5 libhidapi-hidraw0 fonts-wqy-microhei fonts-liberation2
        fonts-crosextra-carlito fonts-crosextra-caladea fonts-arphic-uming fonts-wqy-zenhei fonts-dejavu-core
        qttranslations5-l10n)
    if(NOT run_output MATCHES "(^|, )${package}( |,|\n|$)")
        message(FATAL_ERROR "the package does not depend on ${package}: ${run_output}")
    endif()
endforeach()

# Debian's own check of a package: lintian finds neither an error nor a warning. As root (CI
# runs so) it says it would rather not be, and checks all the same. The user's lintian settings
# (a profile, tags left out) are not read: the check is the same on every machine.
find_program(LINTIAN lintian REQUIRED)
execute_process(COMMAND ${LINTIAN} --no-cfg --fail-on error,warning ${packages}
    RESULT_VARIABLE result OUTPUT_VARIABLE remarks ERROR_VARIABLE notes)
if(NOT result EQUAL 0 OR remarks MATCHES "(^|\n)[EW]: ")
    message(FATAL_ERROR "lintian has remarks on the package (${result}):\n${remarks}${notes}")
endif()

# The software centres' catalogue entry, as AppStream's own validator sees it (offline: the
# screenshot's address is not fetched).
set(root ${WORK}/root)
run_checked(dpkg-deb -x ${packages} ${root})
find_program(APPSTREAMCLI appstreamcli REQUIRED)
run_checked(${APPSTREAMCLI} validate --no-net ${root}/usr/share/metainfo/${PONDRAKE_APP_ID}.metainfo.xml)
