#pragma once

#include <string>
#include <string_view>

// The program's text is UTF-8; the wide Win32 calls take UTF-16.
namespace WinString {

std::wstring toWide(std::string_view text);
std::string toUtf8(std::wstring_view text);

} // namespace WinString
