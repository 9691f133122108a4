/*
 * Converts text between UTF-8 and UTF-16 in two passes: a first call without a buffer asks Windows
 * for the length, and a second fills a string of exactly that size.
 */
#include "winstring.h"

#include <windows.h>

namespace WinString {

std::wstring toWide(std::string_view text)
{
    // MultiByteToWideChar counts a zero length as an error, so empty text is answered here.
    if (text.empty())
        return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), length);
    return wide;
}

std::string toUtf8(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string utf8(std::size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), utf8.data(), length, nullptr,
                        nullptr);
    return utf8;
}

} // namespace WinString
