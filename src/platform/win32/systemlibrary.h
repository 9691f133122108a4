#pragma once

#include <windows.h>

namespace SystemLibrary {

// Loads a DLL of the system folder by its full path, so that no DLL of that name elsewhere (one
// planted beside the executable, say) is loaded in its place; null if it cannot be had.
HMODULE load(const wchar_t *name);

// A function of a loaded DLL, as the type it is used as; null if there is none.
template<typename Function>
Function function(HMODULE library, const char *name)
{
    return library
        ? reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(library, name)))
        : nullptr;
}

} // namespace SystemLibrary
