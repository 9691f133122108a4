# julia_windows_text(TEXT): TEXT as Notepad reads it on every Windows the program is for (7 and
# later): CRLF line ends, and a UTF-8 byte-order mark where it holds anything outside ASCII, which
# Notepad before Windows 10 1903 would otherwise read in the ANSI code page.
function(julia_windows_text variable)
    set(text "${${variable}}")
    string(ASCII 239 187 191 byteOrderMark)
    string(FIND "${text}" "${byteOrderMark}" at)
    if(at EQUAL 0)
        string(SUBSTRING "${text}" 3 -1 text)
    endif()
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    # UTF-8 writes every character outside ASCII with a lead byte from 0xC2 to 0xF4.
    foreach(lead RANGE 194 244)
        string(ASCII ${lead} byte)
        string(FIND "${text}" "${byte}" at)
        if(NOT at EQUAL -1)
            set(text "${byteOrderMark}${text}")
            break()
        endif()
    endforeach()
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()
