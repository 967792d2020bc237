# Regenerates the form into the build folder and fails when it differs from the checked-in one.
execute_process(COMMAND ${PYTHON} ${SCRIPT} --output ${GENERATED} RESULT_VARIABLE generated)
if(NOT generated EQUAL 0)
    message(FATAL_ERROR "the form generator failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${GENERATED} ${CHECKED_IN} RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${CHECKED_IN} is not what the generator writes: run the generator and commit")
endif()
