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
