/*
 * Ties a page button element to OnClick: the constructor makes the element and registers this
 * object as the callback's data, a browser click then passes through clicked() and click() to
 * runOnClick(), and the destructor unregisters it.
 */
#include "tbutton.h"

#include "backendcontract.h"
#include "dom.h"

static_assert(BackendContract::PushButton<TButton>);

TButton::TButton(ControlHost &host, std::string name)
    : m_host(host)
    , m_name(std::move(name))
    , m_selector("#" + m_name)
{
    Dom::createElement("button", m_name);
    Dom::setAttribute(m_name, "type", "button");
    emscripten_set_click_callback(m_selector.c_str(), this, false, clicked);
}

TButton::~TButton()
{
    // A null callback removes the handler, which holds this pointer and would otherwise still be
    // called after the object has gone.
    emscripten_set_click_callback(m_selector.c_str(), nullptr, false, nullptr);
}

void TButton::click()
{
    runOnClick(m_host, *this);
}

void TButton::applyStoredProperty(const StoredProperty &property)
{
    // A rectangle counts only under the name geometry, and a property of any other name or type is
    // ignored.
    if (const StoredRect *geometry = std::get_if<StoredRect>(&property.value);
        geometry && property.name == "geometry") {
        Dom::setGeometry(m_name, geometry->x, geometry->y, geometry->width, geometry->height);
        m_width = geometry->width;
        m_height = geometry->height;
    } else if (const std::string *text = std::get_if<std::string>(&property.value)) {
        if (property.name == "text")
            Dom::setText(m_name, *text);
        else if (property.name == "accessibleName")
            Dom::setAttribute(m_name, "aria-label", *text);
        else if (property.name == "accessibleDescription")
            Dom::setAttribute(m_name, "aria-description", *text);
    }
}

EM_BOOL TButton::clicked(int, const EmscriptenMouseEvent *, void *button)
{
    static_cast<TButton *>(button)->click();
    return EM_TRUE;
}
