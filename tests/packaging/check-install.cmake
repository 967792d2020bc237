# cmake --install into a fresh prefix: the program, a valid launcher entry whose program and
# icon are the installed ones, the icon at every size of the theme, the udev rule.
include(${CMAKE_CURRENT_LIST_DIR}/installed-files.cmake)

file(REMOVE_RECURSE ${PREFIX})
run_checked(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX})
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${PREFIX} ${PREFIX}/*)
expect_same_files("the prefix" "${installed}")

run_checked(test -x ${PREFIX}/bin/pondrake)

set(entry ${PREFIX}/share/applications/${PONDRAKE_APP_ID}.desktop)
find_program(VALIDATE desktop-file-validate REQUIRED)
run_checked(${VALIDATE} ${entry})
if(NOT run_output STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate has remarks:\n${run_output}")
endif()
file(STRINGS ${entry} exec REGEX "^Exec=")
file(STRINGS ${entry} icon REGEX "^Icon=")
string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" program "${exec}")
string(REGEX REPLACE "^Icon=" "" icon "${icon}")
if(NOT EXISTS ${PREFIX}/bin/${program})
    message(FATAL_ERROR "the launcher starts '${program}', which is not installed")
endif()

# The catalogue entry is the launcher entry's: named as it is, and launching it.
file(READ ${PREFIX}/share/metainfo/${PONDRAKE_APP_ID}.metainfo.xml metainfo)
foreach(part "<id>${PONDRAKE_APP_ID}</id>" "<launchable type=\"desktop-id\">${PONDRAKE_APP_ID}.desktop</launchable>")
    string(FIND "${metainfo}" "${part}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the catalogue entry lacks ${part}")
    endif()
endforeach()

# A PNG names its width and height in its first chunk, bytes 16 to 23.
foreach(size IN LISTS PONDRAKE_ICON_SIZES)
    set(picture ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/${icon}.png)
    if(NOT EXISTS ${picture})
        message(FATAL_ERROR "the launcher's icon '${icon}' is missing at ${size} x ${size}")
    endif()
    file(READ ${picture} header OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING "${header}" 0 8 width)
    string(SUBSTRING "${header}" 8 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT width EQUAL size OR NOT height EQUAL size)
        message(FATAL_ERROR "${picture} is ${width} x ${height}")
    endif()
endforeach()

# The rule matches the processor's HID interface and hands its node to the logged-in user.
file(STRINGS ${PREFIX}/lib/udev/rules.d/70-pondrake.rules rules REGEX "^[^#]")
foreach(part [[SUBSYSTEM=="hidraw"]] [[ATTRS{idVendor}=="0416"]] [[ATTRS{idProduct}=="511b"]] [[TAG+="uaccess"]])
    string(FIND "${rules}" "${part}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the udev rule lacks ${part}: ${rules}")
    endif()
endforeach()
