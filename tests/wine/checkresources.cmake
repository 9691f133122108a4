# Reads the resources back from a built executable, with icoutils and objdump: MAINICON with six
# 32-bit images (256 x 256 stored as PNG), the manifest's entries, TFORM1 as the stored layout,
# the version information, and the GUI subsystem; and the hardening the README promises: the
# DLLs it imports, ASLR with its relocations, DEP, high-entropy ASLR on 64-bit, and the stack
# protector.
cmake_policy(VERSION 3.25)

function(fail what)
    message(FATAL_ERROR "${EXECUTABLE}: ${what}")
endfunction()

function(extract type name output)
    execute_process(COMMAND ${WRESTOOL} --extract --raw --type=${type} --name=${name} ${EXECUTABLE}
                    OUTPUT_FILE ${output} RESULT_VARIABLE result)
    file(SIZE ${output} size)
    if(NOT result EQUAL 0 OR size EQUAL 0)
        fail("no resource ${name} of type ${type}")
    endif()
endfunction()

set(scratch ${WORK_DIR}/resources)
file(REMOVE_RECURSE ${scratch})
file(MAKE_DIRECTORY ${scratch})

# The icon group, written out as an .ico file, and its images.
execute_process(COMMAND ${WRESTOOL} --extract --type=group_icon --name=MAINICON ${EXECUTABLE}
                OUTPUT_FILE ${scratch}/MAINICON.ico RESULT_VARIABLE result)
execute_process(COMMAND ${ICOTOOL} --list ${scratch}/MAINICON.ico OUTPUT_VARIABLE images)
string(REGEX MATCHALL "--width=[0-9]+ --height=[0-9]+ --bit-depth=32" entries "${images}")
list(LENGTH entries count)
if(NOT result EQUAL 0 OR NOT count EQUAL 6)
    fail("MAINICON does not hold six 32-bit images:\n${images}")
endif()
foreach(size 16 32 48 64 128 256)
    if(NOT images MATCHES "--width=${size} --height=${size} --bit-depth=32")
        fail("MAINICON has no 32-bit ${size} x ${size} image")
    endif()
endforeach()
# The largest image is stored as PNG: its icon resource starts with the PNG signature.
execute_process(COMMAND ${WRESTOOL} --list --type=icon ${EXECUTABLE} OUTPUT_VARIABLE icons)
set(png 0)
string(REGEX MATCHALL "--name=[^ ]+" names "${icons}")
foreach(entry IN LISTS names)
    string(REPLACE "--name=" "" name "${entry}")
    string(REPLACE "'" "" name "${name}")
    extract(icon ${name} ${scratch}/icon-${name})
    file(READ ${scratch}/icon-${name} signature LIMIT 4 HEX)
    if(signature STREQUAL "89504e47")
        math(EXPR png "${png} + 1")
    endif()
endforeach()
if(NOT png EQUAL 1)
    fail("${png} icon images stored as PNG, not one")
endif()

extract(24 1 ${scratch}/manifest.xml)
execute_process(COMMAND ${PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/checkmanifest.py
                        ${scratch}/manifest.xml
                OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    fail("${said}")
endif()

extract(10 TFORM1 ${scratch}/TFORM1)
file(READ ${scratch}/TFORM1 stored)
file(READ ${LAYOUT} layout)
if(NOT stored STREQUAL layout)
    fail("TFORM1 is not the stored layout ${LAYOUT}")
endif()

extract(16 1 ${scratch}/version)
file(READ ${scratch}/version version HEX)
# "juliaset.exe" in UTF-16, as OriginalFilename holds it.
if(NOT version MATCHES "6a0075006c00690061007300650074002e00650078006500")
    fail("no version information naming juliaset.exe")
endif()

execute_process(COMMAND ${OBJDUMP} --private-headers ${EXECUTABLE} OUTPUT_VARIABLE headers)
if(NOT headers MATCHES "Subsystem[ \t]+00000002")
    fail("not a GUI-subsystem executable")
endif()
# For Windows 7 on, as README.txt says: an older version in the headers would let a system the
# program was never tested on start it.
foreach(field MajorSubsystemVersion:6 MinorSubsystemVersion:1 MajorOSystemVersion:6
              MinorOSystemVersion:1)
    string(REPLACE ":" ";" field "${field}")
    list(GET field 0 name)
    list(GET field 1 value)
    if(NOT headers MATCHES "\n${name}[ \t]+${value}\n")
        fail("${name} is not ${value}")
    endif()
endforeach()
# The 32-bit program uses the whole 4 GiB that 64-bit Windows gives it.
if(headers MATCHES "file format pei-i386" AND NOT headers MATCHES "large address aware")
    fail("the 32-bit program is not large address aware")
endif()
# Every DLL it imports is one Windows loads from the system folder whatever lies beside the
# executable: a KnownDLL. Any other, or one that it imports, could be planted next to
# juliaset.exe (in a Downloads folder, say) and loaded instead; the common controls are loaded
# late, once the search is kept to the system folder.
set(loaded_from_system ADVAPI32 COMDLG32 GDI32 IMAGEHLP IMM32 KERNEL32 MSCTF MSVCRT
    NORMALIZ NSI OLE32 OLEAUT32 PSAPI RPCRT4 SECHOST SETUPAPI SHELL32 SHLWAPI USER32 WLDAP32
    WS2_32)
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
if(NOT imports)
    fail("no imports read")
endif()
foreach(entry IN LISTS imports)
    string(REGEX REPLACE "DLL Name: ([^.]+)\\.[dD][lL][lL]" "\\1" dll "${entry}")
    string(TOUPPER "${dll}" dll)
    if(NOT dll IN_LIST loaded_from_system)
        fail("imports ${entry}, which a copy beside the executable could stand in for")
    endif()
endforeach()

# The load configuration asks Windows to take the imported DLLs, and the DLLs they import, from
# the system folder alone (DependentLoadFlags, LOAD_LIBRARY_SEARCH_SYSTEM32), and the header
# points at it.
if(NOT headers MATCHES "\nEntry a ([0-9a-fA-F]+) ([0-9a-fA-F]+) Load Configuration Directory")
    fail("no load configuration")
else()
    set(configRva 0x${CMAKE_MATCH_1})
    set(configSize 0x${CMAKE_MATCH_2})
    string(REGEX MATCH "\nImageBase[ \t]+([0-9a-fA-F]+)" base "${headers}")
    set(imageBase 0x${CMAKE_MATCH_1})
    execute_process(COMMAND ${OBJDUMP} --section-headers ${EXECUTABLE} OUTPUT_VARIABLE sections)
    string(REGEX MATCHALL "\n +[0-9]+ [^ ]+ +[0-9a-f]+ +[0-9a-f]+ +[0-9a-f]+ +[0-9a-f]+" rows
           "${sections}")
    set(configOffset "")
    foreach(row IN LISTS rows)
        string(REGEX MATCH "([0-9a-f]+) +([0-9a-f]+) +[0-9a-f]+ +([0-9a-f]+)$" fields "${row}")
        math(EXPR start "0x${CMAKE_MATCH_2} - ${imageBase}")
        math(EXPR end "${start} + 0x${CMAKE_MATCH_1}")
        if(configRva GREATER_EQUAL start AND configRva LESS end)
            math(EXPR configOffset "0x${CMAKE_MATCH_3} + ${configRva} - ${start}")
        endif()
    endforeach()
    if(headers MATCHES "file format pei-x86-64")
        set(flagsAt 78) # of IMAGE_LOAD_CONFIG_DIRECTORY64
    else()
        set(flagsAt 54) # of IMAGE_LOAD_CONFIG_DIRECTORY32
    endif()
    if(configOffset STREQUAL "" OR configSize LESS flagsAt)
        fail("the load configuration lies in no section, or is too short for its load flags")
    else()
        math(EXPR flagsOffset "${configOffset} + ${flagsAt}")
        file(READ ${EXECUTABLE} flags OFFSET ${flagsOffset} LIMIT 2 HEX)
        if(NOT flags STREQUAL "0008") # 0x0800, little-endian
            fail("the load configuration's DependentLoadFlags are ${flags}, not 0x0800")
        endif()
    endif()
endif()

# Loaded at a random address, its data never executable, and on 64-bit with all of the address
# space to choose from.
set(characteristics DYNAMIC_BASE NX_COMPAT)
if(headers MATCHES "file format pei-x86-64")
    list(APPEND characteristics HIGH_ENTROPY_VA)
endif()
foreach(flag IN LISTS characteristics)
    if(NOT headers MATCHES "\n[ \t]+${flag}\n")
        fail("not built with ${flag}")
    endif()
endforeach()
# A random address needs relocations to move the image by: without a .reloc section, Windows
# loads it at its preferred address whatever DYNAMIC_BASE says.
execute_process(COMMAND ${OBJDUMP} --section-headers ${EXECUTABLE} OUTPUT_VARIABLE sections)
if(NOT sections MATCHES "[ \t]\.reloc[ \t]")
    fail("has no relocations, so it cannot be loaded at a random address")
endif()
# The stack protector, in the code itself: functions that check their canary before they
# return, and call __stack_chk_fail when it was overwritten.
execute_process(COMMAND ${OBJDUMP} --disassemble ${EXECUTABLE} OUTPUT_VARIABLE code)
string(REGEX MATCHALL "call[^\n]*<_*__stack_chk_fail>" canaryChecks "${code}")
list(LENGTH canaryChecks canaryCheckCount)
if(canaryCheckCount LESS 10)
    fail("built without the stack protector: ${canaryCheckCount} functions check a canary")
endif()

message("resources: every check passed")
