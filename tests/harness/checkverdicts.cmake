# What CTest makes of tests run the way every test here is run (julia_add_guarded_test), on
# stand-ins for the ways a test goes wrong: it dies, is killed mid-way, exits 0 without a word
# (as Wine does when the program under it is ended), passes and then crashes at exit (as a leak
# report does), says FAIL!, skips everything, hangs, or leaves a process running.
set(project ${WORK_DIR}/project)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${project})
set(leftover ${WORK_DIR}/leftover.pid)
set(totals "Totals: 3 passed, 0 failed, 0 skipped, 0 blacklisted")
file(WRITE ${project}/CMakeLists.txt "
cmake_minimum_required(VERSION 3.25)
project(verdicts NONE)
enable_testing()
set(JULIA_TEST_GUARD \"${GUARD}\")
include(\"${MODULE_DIR}/GuardedTest.cmake\")
julia_add_guarded_test(NAME passes COMMAND sh -c \"echo '${totals}'\")
julia_add_guarded_test(NAME childEndsByItself COMMAND sh -c \"(sleep 1 &); echo '${totals}'\")
julia_add_guarded_test(NAME plainTotals PASS \"\${JULIA_TESTS_PASSED}\"
                       COMMAND sh -c \"echo '40 passed, 0 failed'\")
julia_add_guarded_test(NAME plainFailures PASS \"\${JULIA_TESTS_PASSED}\"
                       COMMAND sh -c \"echo '1 passed, 10 failed'\")
julia_add_guarded_test(NAME silentZero COMMAND sh -c \"exit 0\")
julia_add_guarded_test(NAME killedMidway COMMAND sh -c \"echo 'PASS   : T::a()'; kill -KILL $$\")
julia_add_guarded_test(NAME passedThenCrashed COMMAND sh -c \"echo '${totals}'; exit 23\")
julia_add_guarded_test(NAME saysFail COMMAND sh -c \"echo 'FAIL!  : T::a() no'; echo '${totals}'\")
julia_add_guarded_test(NAME nothingPassed
                       COMMAND sh -c \"echo 'Totals: 0 passed, 0 failed, 4 skipped'\")
julia_add_guarded_test(NAME hangs COMMAND sh -c \"echo '${totals}'; sleep 600\")
set_tests_properties(hangs PROPERTIES TIMEOUT 2)
julia_add_guarded_test(NAME leavesADaemon
    COMMAND sh -c \"setsid sleep 600 </dev/null >/dev/null 2>&1 & echo $! >\\\"\$LEFTOVER\\\"; echo '${totals}'\")
set_tests_properties(leavesADaemon PROPERTIES ENVIRONMENT \"LEFTOVER=${leftover}\")
")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${project} -B ${WORK_DIR}/build
                OUTPUT_QUIET RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the stand-in project does not configure")
endif()

set(checked 0)
foreach(test passes childEndsByItself plainTotals
        plainFailures silentZero killedMidway passedThenCrashed saysFail nothingPassed hangs
        leavesADaemon)
    execute_process(COMMAND ${CTEST} --test-dir ${WORK_DIR}/build -R "^${test}$"
                    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE result)
    if(NOT output MATCHES "tests passed, 0 tests failed out of 1|tests passed, 1 tests failed out of 1")
        message(FATAL_ERROR "${test} did not run:\n${output}")
    endif()
    if(test MATCHES "^(passes|childEndsByItself|plainTotals)$")
        set(wanted 0)
    else()
        set(wanted 1)
    endif()
    if((wanted EQUAL 0) AND NOT (result EQUAL 0))
        message(FATAL_ERROR "${test} should pass, and failed:\n${output}")
    elseif((wanted EQUAL 1) AND (result EQUAL 0))
        message(FATAL_ERROR "${test} should fail, and passed:\n${output}")
    endif()
    math(EXPR checked "${checked} + 1")
endforeach()

# The daemon is gone, and the hung test's sleep with it.
file(READ ${leftover} pid)
string(STRIP "${pid}" pid)
execute_process(COMMAND kill -0 ${pid} RESULT_VARIABLE alive ERROR_QUIET)
if(alive EQUAL 0)
    execute_process(COMMAND kill -KILL ${pid})
    message(FATAL_ERROR "the daemon ${pid} that a test left was not ended")
endif()
message("verdicts: ${checked} as expected, and nothing left running")
