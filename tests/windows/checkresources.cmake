# Reads the resources back from a built executable, with icoutils and objdump: MAINICON with six
# 32-bit images (256 x 256 stored as PNG), the manifest's entries, TFORM1 as the stored layout,
# the version information, and the GUI subsystem.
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
file(READ ${scratch}/manifest.xml manifest)
foreach(entry
        "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""
        "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>")
    string(FIND "${manifest}" "${entry}" at)
    if(at EQUAL -1)
        fail("the manifest lacks ${entry}")
    endif()
endforeach()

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
message("resources: every check passed")
