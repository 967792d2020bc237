# What an install puts below its prefix, one file a line, in sorted order.
set(PONDRAKE_ICON_SIZES 16 22 24 32 48 64 128 256)
set(PONDRAKE_INSTALLED_FILES
    bin/pondrake
    lib/udev/rules.d/70-pondrake.rules
    share/applications/pondrake.desktop)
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
