# Installs the build into a scratch prefix and checks that a desktop finds everything there.
include(${CMAKE_CURRENT_LIST_DIR}/installscratch.cmake)
set(expected
    bin/juliaset
    share/applications/${DESKTOP_ID}.desktop
    share/metainfo/${DESKTOP_ID}.metainfo.xml
    share/man/man1/juliaset.1.gz
    share/doc/juliaset/copyright
    share/doc/juliaset/changelog.gz
    share/doc/juliaset/README.md.gz
    share/doc/juliaset/THIRD-PARTY.txt.gz)
foreach(size 16 32 48 64 128 256)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${DESKTOP_ID}.png)
endforeach()
foreach(path IN LISTS expected)
    if(NOT EXISTS "${DESTINATION}/${path}")
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()
file(READ ${DESTINATION}/share/applications/${DESKTOP_ID}.desktop entry)
if(NOT entry MATCHES "\nExec=juliaset\n" OR NOT entry MATCHES "\nIcon=${DESKTOP_ID}\n")
    message(FATAL_ERROR "the desktop entry does not start juliaset with its icon")
endif()
# The manual page sends its reader to a README that is installed.
execute_process(COMMAND gzip -dc "${DESTINATION}/share/man/man1/juliaset.1.gz" OUTPUT_VARIABLE page)
string(REGEX MATCH "\n\\.SH SEE ALSO\n[^\n]*\n\\.IR /usr/(share/doc/juliaset/[^ \n]+)" seeAlso "${page}")
if(NOT seeAlso OR NOT EXISTS "${DESTINATION}/${CMAKE_MATCH_1}")
    message(FATAL_ERROR "the manual page's SEE ALSO names no installed README:\n${page}")
endif()
message("install layout: every file in place")
