/*
 * Joins the system folder's path and the DLL's name, giving null when that folder cannot be read
 * or loading fails.
 */
#include "systemlibrary.h"

#include <string>

namespace SystemLibrary {

HMODULE load(const wchar_t *name)
{
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    std::wstring path(folder, length);
    path += L'\\';
    path += name;
    return LoadLibraryW(path.c_str());
}

} // namespace SystemLibrary
