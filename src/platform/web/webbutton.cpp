/*
 * Makes a button of the page from its layout and passes each browser click to the ButtonEvents it
 * was given, which must outlive it.
 */
#include "webbutton.h"

#include "dom.h"

WebButton::WebButton(const ButtonLayout &layout, ButtonEvents &events)
    : m_events(events)
    , m_selector("#" + layout.name)
{
    Dom::createElement("button", layout.name);
    Dom::setAttribute(layout.name, "type", "button");
    Dom::setGeometry(layout.name, layout.bounds.left, layout.bounds.top, layout.bounds.width,
                     layout.bounds.height);
    Dom::setText(layout.name, layout.caption);
    if (!layout.accessibleName.empty())
        Dom::setAttribute(layout.name, "aria-label", layout.accessibleName);
    if (!layout.accessibleDescription.empty())
        Dom::setAttribute(layout.name, "aria-description", layout.accessibleDescription);
    // After createElement, since the selector must find the element; the browser keeps the bare
    // this pointer until the destructor clears the callback.
    emscripten_set_click_callback(m_selector.c_str(), this, false, clicked);
}

WebButton::~WebButton()
{
    emscripten_set_click_callback(m_selector.c_str(), nullptr, false, nullptr);
}

EM_BOOL WebButton::clicked(int, const EmscriptenMouseEvent *, void *button)
{
    static_cast<WebButton *>(button)->m_events.pressed();
    return EM_TRUE;
}
