# Regenerates the forms into the build folder and fails when one differs from the checked-in one.
# GENERATED and CHECKED_IN name the script's first form; MORE_FORMS ("|" between names) are the
# forms the script writes beside it.
execute_process(COMMAND ${PYTHON} ${SCRIPT} --output ${GENERATED} RESULT_VARIABLE generated)
if(NOT generated EQUAL 0)
    message(FATAL_ERROR "the form generator failed")
endif()
get_filename_component(generated_folder ${GENERATED} DIRECTORY)
get_filename_component(checked_in_folder ${CHECKED_IN} DIRECTORY)
get_filename_component(first_form ${CHECKED_IN} NAME)
string(REPLACE "|" ";" more_forms "${MORE_FORMS}")
foreach(form ${first_form} ${more_forms})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${generated_folder}/${form} ${checked_in_folder}/${form}
                    RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        message(FATAL_ERROR "${checked_in_folder}/${form} is not what the generator writes: run the generator and commit")
    endif()
endforeach()
