# scripts/compare-builds against files it must accept and files it must refuse: the release's
# reproducibility checks only ever meet identical files, so they alone would not show that a
# difference is caught. Each refusal must fail the run and name the file.
cmake_policy(VERSION 3.25)

set(first ${WORK_DIR}/first)
set(second ${WORK_DIR}/second)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${first} ${second})
file(WRITE ${first}/same.zip "the same bytes")
file(WRITE ${second}/same.zip "the same bytes")
file(WRITE ${first}/differs.zip "one byte: a")
file(WRITE ${second}/differs.zip "one byte: b")
file(WRITE ${first}/longer.zip "the same bytes")
file(WRITE ${second}/longer.zip "the same bytes, and more")
file(WRITE ${first}/missing.deb "built once only")

function(compare expected_status)
    execute_process(COMMAND ${COMPARE_BUILDS} ${first} ${second} ${ARGN}
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(expected_status EQUAL 0 AND NOT status EQUAL 0)
        message(FATAL_ERROR "compare-builds refused ${ARGN}, which are the same:\n${out}${err}")
    endif()
    if(NOT expected_status EQUAL 0 AND status EQUAL 0)
        message(FATAL_ERROR "compare-builds accepted ${ARGN}, which differ:\n${out}${err}")
    endif()
    set(said "${out}${err}" PARENT_SCOPE)
endfunction()

compare(0 same.zip)
if(NOT said MATCHES "reproduced: same.zip")
    message(FATAL_ERROR "compare-builds did not say that same.zip was reproduced:\n${said}")
endif()
foreach(file differs.zip longer.zip missing.deb)
    compare(1 same.zip ${file})
    if(NOT said MATCHES "not reproduced: ${file}")
        message(FATAL_ERROR "compare-builds did not name ${file}:\n${said}")
    endif()
endforeach()
# A difference is not forgotten behind a later file that matches.
compare(1 differs.zip same.zip)

message("compare-builds: every check passed")
