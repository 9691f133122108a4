# cmake [-DMAP=...] -DOUTPUT=... -DPROGRAM=name [-DCRLF=ON] [-DEXTRA_PACKAGES=a;b]
#       -P ThirdPartyNotices.cmake
#
# Writes the licence notices of the third-party code linked into a program: every archive the
# linker took members from (its map file's "Archive member included" lines) that does not come
# from this project, with the copyright file of the Debian package that installed it, and those
# of EXTRA_PACKAGES (code linked in without a map to show it). Each copyright file appears once.
# CRLF: as Windows' Notepad reads text (cmake/WindowsText.cmake).
cmake_policy(VERSION 3.25)

set(lines)
if(MAP)
    file(STRINGS ${MAP} lines)
endif()
set(archives)
foreach(line IN LISTS lines)
    if(line MATCHES "^(/[^ (]+\\.a)\\(")
        file(REAL_PATH "${CMAKE_MATCH_1}" archive)
        list(APPEND archives "${archive}")
    endif()
endforeach()
list(REMOVE_DUPLICATES archives)
list(SORT archives)

set(packages ${EXTRA_PACKAGES})
foreach(archive IN LISTS archives)
    execute_process(COMMAND dpkg-query --search ${archive} OUTPUT_VARIABLE owner
                    RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0 OR NOT owner MATCHES "^([^:]+):")
        message(FATAL_ERROR "${archive} is linked into ${PROGRAM}, and no package installed it")
    endif()
    set(package ${CMAKE_MATCH_1})
    list(APPEND packages ${package})
    get_filename_component(name ${archive} NAME)
    list(APPEND archivesOf_${package} ${name})
endforeach()
list(REMOVE_DUPLICATES packages)

string(CONCAT text "${PROGRAM} has these libraries linked into it. Their licences, as the "
       "Debian\npackages they were built from give them, follow.\n")
set(copyrights)
foreach(package IN LISTS packages)
    file(REAL_PATH /usr/share/doc/${package}/copyright copyright)
    if(NOT EXISTS ${copyright})
        message(FATAL_ERROR "no copyright file for ${package}")
    endif()
    set(what "${package}")
    if(archivesOf_${package})
        list(JOIN archivesOf_${package} ", " names)
        string(APPEND what " (${names})")
    endif()
    string(APPEND text "\n- ${what}")
    if(NOT copyright IN_LIST copyrights)
        list(APPEND copyrights ${copyright})
    endif()
    list(APPEND packagesOf_${copyright} ${package})
endforeach()
string(APPEND text "\n")
foreach(copyright IN LISTS copyrights)
    list(JOIN packagesOf_${copyright} ", " names)
    file(READ ${copyright} content)
    string(APPEND text "\n\n==== ${names} ====\n\n${content}")
endforeach()
if(CRLF)
    include(${CMAKE_CURRENT_LIST_DIR}/WindowsText.cmake)
    julia_windows_text(text)
endif()
file(WRITE ${OUTPUT} "${text}")
