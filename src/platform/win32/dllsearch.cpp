#include "dllsearch.h"

#include "systemlibrary.h"

namespace {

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
    if (const auto setDirectories = SystemLibrary::function<SetDefaultDllDirectoriesFunction>(
            GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories"))
        setDirectories(systemFolderOnly);
}

} // namespace DllSearch
