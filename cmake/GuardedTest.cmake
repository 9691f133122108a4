# julia_add_guarded_test(NAME name [PASS regex...] [WINESERVER path] COMMAND command [argument...])
#
# A test run under guardedrun (tests/harness), whose verdict rests on what it printed as well as
# on how it ended: it passes only if its output matches PASS (by default the totals line of a
# Qt Test program that passed at least one check) and nothing matches a failure line, Qt Test's
# "FAIL!" or guardedrun's own report of a non-zero status, a kill or processes left running. So a
# test that dies, is killed or hangs without a word fails, whatever its exit status. With
# WINESERVER, the wineserver of the test's WINEPREFIX is stopped once the test has ended.
#
# JULIA_TEST_GUARD names the guardedrun to use: the target's file in a build for this machine, or
# the build machine's program in a build for another CPU or system.
set(JULIA_QTEST_PASSED "Totals: [1-9][0-9]* passed, 0 failed")
set(JULIA_TESTS_PASSED "[1-9][0-9]* passed, 0 failed")

function(julia_add_guarded_test)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;WINESERVER" "PASS;COMMAND")
    if(NOT arg_NAME OR NOT arg_COMMAND)
        message(FATAL_ERROR "julia_add_guarded_test needs NAME and COMMAND")
    endif()
    if(NOT arg_PASS)
        set(arg_PASS "${JULIA_QTEST_PASSED}")
    endif()
    set(guard_options)
    if(arg_WINESERVER)
        set(guard_options --wineserver ${arg_WINESERVER})
    endif()
    add_test(NAME ${arg_NAME} COMMAND ${JULIA_TEST_GUARD} ${guard_options} -- ${arg_COMMAND})
    set_tests_properties(${arg_NAME} PROPERTIES
        PASS_REGULAR_EXPRESSION "${arg_PASS}"
        FAIL_REGULAR_EXPRESSION "FAIL!;FAIL line;guardedrun: FAILED")
endfunction()
