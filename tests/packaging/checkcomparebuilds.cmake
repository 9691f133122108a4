# scripts/compare-builds against builds it must accept and builds it must refuse: the release's
# reproducibility checks only ever meet identical files, so they alone would not show that a
# difference is caught. Each refusal must fail the run and name the file, and inside a zip or a
# Debian package the member that differs, by content or by its date alone.
cmake_policy(VERSION 3.25)

set(first "${WORK_DIR}/first")
set(second "${WORK_DIR}/second")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${first}" "${second}")
file(WRITE "${first}/same.zip" "the same bytes")
file(WRITE "${second}/same.zip" "the same bytes")
file(WRITE "${first}/differs.zip" "one byte: a")
file(WRITE "${second}/differs.zip" "one byte: b")
file(WRITE "${first}/longer.zip" "the same bytes")
file(WRITE "${second}/longer.zip" "the same bytes, and more")
file(WRITE "${first}/missing.deb" "built once only")

# Two builds of a zip and of a Debian package: into DIR, with README's text, and dated DATE.
function(build dir text date)
    set(tree "${WORK_DIR}/tree")
    file(REMOVE_RECURSE "${tree}")
    file(MAKE_DIRECTORY "${tree}/juliaset/DEBIAN" "${tree}/juliaset/usr/share/doc/juliaset")
    file(WRITE "${tree}/juliaset/DEBIAN/control" "Package: juliaset\nVersion: 1.0\n"
         "Architecture: all\nMaintainer: nobody <nobody@localhost>\nDescription: a stand-in\n")
    file(WRITE "${tree}/juliaset/usr/share/doc/juliaset/README" "${text}\n")
    file(WRITE "${tree}/juliaset/LICENSE.txt" "the licence\n")
    execute_process(COMMAND touch -d "${date} UTC" "${tree}/juliaset/usr/share/doc/juliaset/README")
    # Python's zipfile writes only what it is given: no time but the date asked for.
    execute_process(COMMAND ${PYTHON3} -c [[
import sys, zipfile
out, date, *members = sys.argv[1:]
stamp = tuple(int(n) for n in date.replace("-", " ").replace(":", " ").split())
with zipfile.ZipFile(out, "w") as z:
    for name in members:
        z.writestr(zipfile.ZipInfo(name, stamp), open(name, "rb").read())
]] "${dir}/build.zip" "${date}" juliaset/LICENSE.txt juliaset/usr/share/doc/juliaset/README
                    WORKING_DIRECTORY "${tree}" RESULT_VARIABLE zipped)
    # Every file newer than SOURCE_DATE_EPOCH is dated to it; README is older than both.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=1767225600
                            dpkg-deb --root-owner-group -Zgzip --build "${tree}/juliaset"
                            "${dir}/build.deb" RESULT_VARIABLE packed OUTPUT_QUIET)
    if(NOT zipped EQUAL 0 OR NOT packed EQUAL 0)
        message(FATAL_ERROR "the stand-in builds could not be made")
    endif()
endfunction()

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

function(expect pattern what)
    if(NOT said MATCHES "${pattern}")
        message(FATAL_ERROR "compare-builds did not say ${what}:\n${said}")
    endif()
endfunction()

compare(0 same.zip)
expect("reproduced: same.zip" "that same.zip was reproduced")
foreach(file differs.zip longer.zip missing.deb)
    compare(1 same.zip ${file})
    expect("not reproduced: ${file}" "which file differs")
endforeach()
# A difference is not forgotten behind a later file that matches.
compare(1 differs.zip same.zip)

# Builds of the same source are accepted; a member's content or date alone tells them apart.
build("${first}" "the same text" "2024-01-01 00:00:00")
build("${second}" "the same text" "2024-01-01 00:00:00")
compare(0 build.zip build.deb)
build("${second}" "other text" "2024-01-01 00:00:00")
compare(1 build.zip build.deb)
expect("juliaset/usr/share/doc/juliaset/README: content differs" "which zip member differs")
expect("fsys:./usr/share/doc/juliaset/README: content differs" "which packaged file differs")
build("${second}" "the same text" "2025-06-30 12:00:00")
compare(1 build.zip build.deb)
expect("juliaset/LICENSE.txt: metadata differs" "that a zip member's date differs")
expect("fsys:./usr/share/doc/juliaset/README: metadata differs" "that a packaged file's date differs")

# One folder under two names would compare a build with itself.
execute_process(COMMAND ${COMPARE_BUILDS} "${first}" "${first}/." build.zip
                RESULT_VARIABLE status ERROR_VARIABLE err)
if(status EQUAL 0 OR NOT err MATCHES "one folder")
    message(FATAL_ERROR "compare-builds compared a folder with itself:\n${err}")
endif()

message("compare-builds: every check passed")
