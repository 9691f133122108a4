#include "webbutton.h"

#include "dom.h"

WebButton::WebButton(const ButtonSpec &spec, ButtonEvents &events)
    : m_events(events)
    , m_selector("#" + spec.name)
{
    Dom::createElement("button", spec.name);
    Dom::setAttribute(spec.name, "type", "button");
    Dom::setGeometry(spec.name, spec.bounds.left, spec.bounds.top, spec.bounds.width,
                     spec.bounds.height);
    Dom::setText(spec.name, spec.caption);
    if (!spec.accessibleName.empty())
        Dom::setAttribute(spec.name, "aria-label", spec.accessibleName);
    if (!spec.accessibleDescription.empty())
        Dom::setAttribute(spec.name, "aria-description", spec.accessibleDescription);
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
