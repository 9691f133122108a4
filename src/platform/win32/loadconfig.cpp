// The executable's load configuration, which the PE header points at (cmake/setloadconfig.py, as
// GNU ld does not). It asks Windows (10 version 1607 and later) to resolve the DLLs the
// executable imports from the system folder alone, as Microsoft's linker does with
// /DEPENDENTLOADFLAG, so that none is taken from the executable's folder. It must be linked into
// the executable itself, which is why it is no part of the platform library.
#include "dllsearch.h"

namespace {

constexpr IMAGE_LOAD_CONFIG_DIRECTORY loadConfig()
{
    IMAGE_LOAD_CONFIG_DIRECTORY config {};
    config.Size = sizeof config;
    // mingw-w64's header names DependentLoadFlags by its old name.
    config.Reserved1 = WORD(DllSearch::systemFolderOnly);
    return config;
}
} // namespace

// Constant, so that it is in the file as the loader reads it, before any code runs.
extern "C" [[gnu::used]] constinit const IMAGE_LOAD_CONFIG_DIRECTORY _load_config_used
    = loadConfig();
