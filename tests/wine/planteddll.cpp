// A DLL that stands beside the test program, as a planted copy would beside juliaset.exe in a
// Downloads folder: the program must never load it by its bare name.
#include <windows.h>

extern "C" __declspec(dllexport) int plantedMarker()
{
    return 42;
}
