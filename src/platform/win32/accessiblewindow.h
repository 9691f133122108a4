#pragma once

#include "accessiblegraphics.h"

#include <windows.h>

#include <oleacc.h>

#include <string>

// A window's client area as Microsoft Active Accessibility (and UI Automation, through its MSAA
// proxy) sees it, answered on WM_GETOBJECT: the system's own client object, named as the
// program names it where it does, with each of the window's graphics added as a child of its
// own, since they have no windows for the system to find. Each control with a window comes as
// that window's own client object. Once the window has gone, every question is answered as of an
// object that is no more.
class AccessibleWindow final : public IAccessible
{
public:
    // The graphics of a window, or null if it has none or has gone.
    using GraphicsLookup = const AccessibleGraphics *(*)(HWND window);

    // What WM_GETOBJECT answers with for the window's client object, or 0 if accessibility
    // cannot be had, for the system to answer. name: the client object's own name, or empty for
    // the system's.
    static LRESULT answer(HWND window, WPARAM wParam, GraphicsLookup graphics,
                          const std::string &name);

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void **object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // IDispatch: no type information; clients call IAccessible directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo **info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS *, VARIANT *,
                                     EXCEPINFO *, UINT *) override;
    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch **parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long *count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch **object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR *name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR *value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR *description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT *role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT *state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR *help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR *file, VARIANT child, long *topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR *shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT *child) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT *children) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR *action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long *left, long *top, long *width, long *height,
                                          VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT *end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT *child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

private:
    AccessibleWindow(HWND window, IAccessible *system, GraphicsLookup graphics, std::string name);
    ~AccessibleWindow();

    bool gone() const { return !IsWindow(m_window); }
    std::size_t graphicCount() const;
    // The graphic a child id names, as an index, or -1.
    int graphicOf(const VARIANT &child) const;
    AccessibleGraphic graphic(int index) const
    {
        return m_graphics(m_window)->graphic(std::size_t(index));
    }
    long systemChildCount() const;

    ULONG m_references = 1;
    HWND m_window;
    IAccessible *m_system; // the system's client object of the window
    GraphicsLookup m_graphics;
    std::string m_name;
};
