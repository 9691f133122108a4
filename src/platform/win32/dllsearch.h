#pragma once

#include <windows.h>

// Where the process looks for a DLL loaded by name: the system folder alone, never the
// executable's folder or the current one, where a planted copy could wait.
namespace DllSearch {

// LOAD_LIBRARY_SEARCH_SYSTEM32, which the headers for Windows 7 do not name.
constexpr DWORD systemFolderOnly = 0x00000800;

// Keeps every later search, by us or by the system for us, to the system folder. Done before
// any constructor of the program's own runs (the stack protector's among them, which loads the
// system's cryptography), and again harmlessly by the application object. Looked up, so that a
// Windows 7 without the update that brought it still starts.
void restrictToSystemFolder();

} // namespace DllSearch
