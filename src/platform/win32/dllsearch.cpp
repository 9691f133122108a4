#include "dllsearch.h"

#include <windows.h>

namespace {

constexpr DWORD loadFromSystemFolderOnly = 0x00000800; // LOAD_LIBRARY_SEARCH_SYSTEM32

// Priority 101, the first a program may take: before the default priority of the runtime's
// constructors, such as the stack protector's, whose random guard loads a cryptography provider.
[[gnu::constructor(101)]] void restrictBeforeAnyConstructor()
{
    DllSearch::restrictToSystemFolder();
}

} // namespace

namespace DllSearch {

void restrictToSystemFolder()
{
    using SetDefaultDllDirectoriesFunction = BOOL(WINAPI *)(DWORD);
    if (const HMODULE kernel = GetModuleHandleW(L"kernel32.dll")) {
        if (const auto setDirectories = reinterpret_cast<SetDefaultDllDirectoriesFunction>(
                reinterpret_cast<void *>(GetProcAddress(kernel, "SetDefaultDllDirectories"))))
            setDirectories(loadFromSystemFolderOnly);
    }
}

} // namespace DllSearch
