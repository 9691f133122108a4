#pragma once

#include "tbutton.h"
#include "tform.h"
#include "win32button.h"
#include "win32window.h"

#include <windows.h>

// The windows behind the library's objects, for the tests that drive them as Windows does.
namespace Win32Native {

inline HWND handle(const TForm &form)
{
    return static_cast<const Win32Window *>(form.windowDriver())->handle();
}
inline HWND handle(const TButton &button)
{
    return static_cast<const Win32Button &>(button.driver()).handle();
}
inline int dpi(const TForm &form)
{
    return static_cast<const Win32Window *>(form.windowDriver())->dpi();
}

} // namespace Win32Native
