/*
 * Answers a screen reader's request for a window's client area with an IAccessible that wraps the
 * system's standard one and adds the window's graphics as further children. answer() builds the
 * object and hands it to oleacc; later calls come in through the IAccessible methods. Child ids
 * tie these together: 0 is the window itself, its visible child windows follow from 1, then the
 * graphics. Graphics are answered here, the window mostly by m_system, and child windows by their
 * own objects. Neither list of children is cached.
 */
#include "accessiblewindow.h"

#include "systemlibrary.h"
#include "winstring.h"

#include <new>
#include <vector>

namespace {

// oleacc.dll is no KnownDLL: loaded from the system folder by its full path when first asked.
struct Oleacc
{
    using CreateStdAccessibleObjectFunction = HRESULT(WINAPI *)(HWND, LONG, REFIID, void **);
    using LresultFromObjectFunction = LRESULT(WINAPI *)(REFIID, WPARAM, IUnknown *);
    using AccessibleObjectFromWindowFunction = HRESULT(WINAPI *)(HWND, DWORD, REFIID, void **);

    // Declared first because members are initialised in order and the lookups below use this
    // handle.
    HMODULE library = SystemLibrary::load(L"oleacc.dll");
    CreateStdAccessibleObjectFunction createStdAccessibleObject
        = SystemLibrary::function<CreateStdAccessibleObjectFunction>(library,
                                                                     "CreateStdAccessibleObject");
    LresultFromObjectFunction lresultFromObject
        = SystemLibrary::function<LresultFromObjectFunction>(library, "LresultFromObject");
    AccessibleObjectFromWindowFunction accessibleObjectFromWindow
        = SystemLibrary::function<AccessibleObjectFromWindowFunction>(library,
                                                                      "AccessibleObjectFromWindow");

    static const Oleacc &get()
    {
        static const Oleacc oleacc;
        return oleacc;
    }
};

bool isSelf(const VARIANT &child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The visible child windows of the form, in their order: the first of its children.
std::vector<HWND> childWindows(HWND window)
{
    std::vector<HWND> children;
    // Hidden windows are skipped, so child ids shift when a child window is shown or hidden: an id
    // holds only for the present state.
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child))
            children.push_back(child);
    return children;
}

// Gives the text as a new BSTR, which the caller must free; empty text gives a null string and
// S_FALSE, which says there is none.
HRESULT reply(BSTR *into, const std::string &text)
{
    if (!into)
        return E_INVALIDARG;
    *into = text.empty() ? nullptr : SysAllocString(WinString::toWide(text).c_str());
    return text.empty() ? S_FALSE : S_OK;
}

HRESULT reply(VARIANT *into, long value)
{
    if (!into)
        return E_INVALIDARG;
    VariantInit(into);
    into->vt = VT_I4;
    into->lVal = value;
    return S_OK;
}

} // namespace

LRESULT AccessibleWindow::answer(HWND window, WPARAM wParam, GraphicsLookup graphics,
                                 const std::string &name)
{
    const Oleacc &oleacc = Oleacc::get();
    if (!oleacc.createStdAccessibleObject || !oleacc.lresultFromObject)
        return 0;
    IAccessible *system = nullptr;
    if (FAILED(oleacc.createStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible,
                                                reinterpret_cast<void **>(&system)))
        || !system)
        return 0;
    // On success the new object takes over the reference to system, and its destructor releases
    // it; on failure it has to be released here.
    AccessibleWindow *object = new (std::nothrow) AccessibleWindow(window, system, graphics, name);
    if (!object) {
        system->Release();
        return 0;
    }
    const LRESULT result = oleacc.lresultFromObject(IID_IAccessible, wParam, object);
    // Gives up this function's own reference; the object lives on for as long as the reader holds
    // others.
    object->Release();
    return result;
}

AccessibleWindow::AccessibleWindow(HWND window, IAccessible *system, GraphicsLookup graphics,
                                   std::string name)
    : m_window(window)
    , m_system(system)
    , m_graphics(graphics)
    , m_name(std::move(name))
{
}

AccessibleWindow::~AccessibleWindow()
{
    m_system->Release();
}

std::size_t AccessibleWindow::graphicCount() const
{
    const AccessibleGraphics *graphics = m_graphics ? m_graphics(m_window) : nullptr;
    return graphics ? graphics->graphicCount() : 0;
}

long AccessibleWindow::systemChildCount() const
{
    return long(childWindows(m_window).size());
}

// Turns a child id into a graphic's index, or -1 for anything else. With 2 visible child windows
// and 1 graphic, id 3 gives 3 - 2 - 1 = 0; id 2 gives -1, being a window, and id 4 gives 1, which
// is past the last graphic, so -1 too. Once the window is gone every id gives -1, and callers take
// their path for what is no graphic.
int AccessibleWindow::graphicOf(const VARIANT &child) const
{
    if (gone() || child.vt != VT_I4)
        return -1;
    const long index = child.lVal - systemChildCount() - 1;
    return index >= 0 && index < long(graphicCount()) ? int(index) : -1;
}

HRESULT AccessibleWindow::QueryInterface(REFIID id, void **object)
{
    if (!object)
        return E_POINTER;
    // All three ids get the same pointer: COM compares objects by their IUnknown, so it must not
    // differ between calls.
    if (id == IID_IUnknown || id == IID_IDispatch || id == IID_IAccessible) {
        *object = static_cast<IAccessible *>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG AccessibleWindow::AddRef()
{
    return InterlockedIncrement(reinterpret_cast<LONG *>(&m_references));
}

ULONG AccessibleWindow::Release()
{
    // The count is kept in a local because the object may be deleted before it is returned.
    const ULONG left = InterlockedDecrement(reinterpret_cast<LONG *>(&m_references));
    if (left == 0)
        delete this;
    return left;
}

// No type information is offered, and the three methods below refuse, so callers must use the
// IAccessible methods directly rather than by name or through Invoke.
HRESULT AccessibleWindow::GetTypeInfoCount(UINT *count)
{
    if (!count)
        return E_INVALIDARG;
    *count = 0;
    return S_OK;
}

HRESULT AccessibleWindow::GetTypeInfo(UINT, LCID, ITypeInfo **info)
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT AccessibleWindow::GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *)
{
    return E_NOTIMPL;
}

HRESULT AccessibleWindow::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS *, VARIANT *, EXCEPINFO *,
                                 UINT *)
{
    return E_NOTIMPL;
}

HRESULT AccessibleWindow::get_accParent(IDispatch **parent)
{
    return m_system->get_accParent(parent);
}

HRESULT AccessibleWindow::get_accChildCount(long *count)
{
    if (!count)
        return E_INVALIDARG;
    if (gone())
        return RPC_E_DISCONNECTED;
    *count = systemChildCount() + long(graphicCount());
    return S_OK;
}

HRESULT AccessibleWindow::get_accChild(VARIANT child, IDispatch **object)
{
    if (!object)
        return E_INVALIDARG;
    *object = nullptr;
    if (gone())
        return RPC_E_DISCONNECTED;
    if (graphicOf(child) >= 0)
        return S_FALSE; // an element of this object, with no object of its own
    const std::vector<HWND> children = childWindows(m_window);
    // Ids of child windows count from 1, so id 1 is children[0]; 0, the window itself, is refused.
    if (child.vt != VT_I4 || child.lVal < 1 || child.lVal > long(children.size()))
        return E_INVALIDARG;
    const auto fromWindow = Oleacc::get().accessibleObjectFromWindow;
    if (!fromWindow)
        return E_FAIL;
    // Gives the child window's own object, which answers for it from then on; the other methods
    // here don't answer for a child window's id.
    return fromWindow(children[std::size_t(child.lVal - 1)], DWORD(OBJID_CLIENT), IID_IDispatch,
                      reinterpret_cast<void **>(object));
}

// The order decides: a graphic's own name, then the name given to answer(), and the system's name
// for the window only when that one is empty.
HRESULT AccessibleWindow::get_accName(VARIANT child, BSTR *name)
{
    if (const int index = graphicOf(child); index >= 0)
        return reply(name, graphic(index).name);
    if (isSelf(child) && !m_name.empty())
        return reply(name, m_name);
    return isSelf(child) ? m_system->get_accName(child, name) : E_INVALIDARG;
}

HRESULT AccessibleWindow::get_accValue(VARIANT child, BSTR *value)
{
    if (graphicOf(child) >= 0)
        return DISP_E_MEMBERNOTFOUND;
    return isSelf(child) ? m_system->get_accValue(child, value) : E_INVALIDARG;
}

HRESULT AccessibleWindow::get_accDescription(VARIANT child, BSTR *description)
{
    if (const int index = graphicOf(child); index >= 0)
        return reply(description, graphic(index).description);
    return isSelf(child) ? m_system->get_accDescription(child, description) : E_INVALIDARG;
}

HRESULT AccessibleWindow::get_accRole(VARIANT child, VARIANT *role)
{
    if (graphicOf(child) >= 0)
        return reply(role, ROLE_SYSTEM_GRAPHIC);
    return isSelf(child) ? m_system->get_accRole(child, role) : E_INVALIDARG;
}

HRESULT AccessibleWindow::get_accState(VARIANT child, VARIANT *state)
{
    if (graphicOf(child) >= 0)
        return reply(state, STATE_SYSTEM_READONLY);
    return isSelf(child) ? m_system->get_accState(child, state) : E_INVALIDARG;
}

HRESULT AccessibleWindow::get_accHelp(VARIANT child, BSTR *help)
{
    // Cleared first, so that S_FALSE doesn't leave the caller with an uninitialised pointer.
    if (help)
        *help = nullptr;
    return isSelf(child) ? m_system->get_accHelp(child, help) : S_FALSE;
}

HRESULT AccessibleWindow::get_accHelpTopic(BSTR *file, VARIANT child, long *topic)
{
    return isSelf(child) ? m_system->get_accHelpTopic(file, child, topic) : S_FALSE;
}

HRESULT AccessibleWindow::get_accKeyboardShortcut(VARIANT child, BSTR *shortcut)
{
    if (shortcut)
        *shortcut = nullptr;
    return isSelf(child) ? m_system->get_accKeyboardShortcut(child, shortcut) : S_FALSE;
}

HRESULT AccessibleWindow::get_accFocus(VARIANT *child)
{
    return m_system->get_accFocus(child);
}

HRESULT AccessibleWindow::get_accSelection(VARIANT *children)
{
    return m_system->get_accSelection(children);
}

HRESULT AccessibleWindow::get_accDefaultAction(VARIANT child, BSTR *action)
{
    if (action)
        *action = nullptr;
    return isSelf(child) ? m_system->get_accDefaultAction(child, action) : S_FALSE;
}

HRESULT AccessibleWindow::accSelect(long flags, VARIANT child)
{
    return isSelf(child) ? m_system->accSelect(flags, child) : DISP_E_MEMBERNOTFOUND;
}

HRESULT AccessibleWindow::accLocation(long *left, long *top, long *width, long *height,
                                      VARIANT child)
{
    const int index = graphicOf(child);
    if (index < 0)
        return isSelf(child) ? m_system->accLocation(left, top, width, height, child)
                             : E_INVALIDARG;
    if (!left || !top || !width || !height)
        return E_INVALIDARG;
    const RECT area = graphic(index).client;
    POINT topLeft { area.left, area.top };
    POINT bottomRight { area.right, area.bottom };
    // Both corners are converted and the size is taken from their difference. A graphic from (10,
    // 20) to (110, 70), in a client area whose corner is at (300, 200) on the screen, gives left
    // 310, top 220, width 100 and height 50.
    ClientToScreen(m_window, &topLeft);
    ClientToScreen(m_window, &bottomRight);
    *left = topLeft.x;
    *top = topLeft.y;
    *width = bottomRight.x - topLeft.x;
    *height = bottomRight.y - topLeft.y;
    return S_OK;
}

HRESULT AccessibleWindow::accNavigate(long direction, VARIANT start, VARIANT *end)
{
    return isSelf(start) ? m_system->accNavigate(direction, start, end) : DISP_E_MEMBERNOTFOUND;
}

HRESULT AccessibleWindow::accHitTest(long x, long y, VARIANT *child)
{
    if (gone())
        return RPC_E_DISCONNECTED;
    // The point comes in screen coordinates but graphics are kept in client ones; the system's
    // object, asked last, still gets x and y unconverted.
    POINT point { x, y };
    ScreenToClient(m_window, &point);
    const long windows = systemChildCount();
    for (std::size_t i = 0; i < graphicCount(); ++i) {
        const RECT area = m_graphics(m_window)->graphic(i).client;
        // Graphics are tried before child windows, and the first match wins where they overlap.
        // The id reverses graphicOf(): with 2 visible child windows, graphic 0 is 2 + 0 + 1 = 3.
        if (PtInRect(&area, point))
            return reply(child, windows + long(i) + 1);
    }
    return m_system->accHitTest(x, y, child);
}

HRESULT AccessibleWindow::accDoDefaultAction(VARIANT child)
{
    return isSelf(child) ? m_system->accDoDefaultAction(child) : DISP_E_MEMBERNOTFOUND;
}

// Names and values can't be set from outside; both setters refuse.
HRESULT AccessibleWindow::put_accName(VARIANT, BSTR)
{
    return E_NOTIMPL;
}

HRESULT AccessibleWindow::put_accValue(VARIANT, BSTR)
{
    return E_NOTIMPL;
}
