# What an install puts below its prefix, one file a line, in sorted order. The launcher entry
# and the software-centre entry are named by the editor's reverse-domain name.
set(PONDRAKE_APP_ID example.pondrake.Editor)
set(PONDRAKE_ICON_SIZES 16 22 24 32 48 64 128 256)
set(PONDRAKE_INSTALLED_FILES
    bin/pondrake
    lib/udev/rules.d/70-pondrake.rules
    share/applications/${PONDRAKE_APP_ID}.desktop
    share/doc/pondrake/changelog.gz
    share/doc/pondrake/copyright
    share/man/man1/pondrake.1.gz
    share/metainfo/${PONDRAKE_APP_ID}.metainfo.xml)
foreach(size IN LISTS PONDRAKE_ICON_SIZES)
    list(APPEND PONDRAKE_INSTALLED_FILES share/icons/hicolor/${size}x${size}/apps/pondrake.png)
endforeach()
list(SORT PONDRAKE_INSTALLED_FILES)

function(expect_same_files what actual)
    list(SORT actual)
    if(NOT actual STREQUAL PONDRAKE_INSTALLED_FILES)
        string(REPLACE ";" "\n  " got "${actual}")
        string(REPLACE ";" "\n  " want "${PONDRAKE_INSTALLED_FILES}")
        message(FATAL_ERROR "${what} holds\n  ${got}\nexpected\n  ${want}")
    endif()
endfunction()

function(run_checked)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed (${result}):\n${output}")
    endif()
    set(run_output "${output}" PARENT_SCOPE)
endfunction()
