/*
 * Routes the platform's press and the program's click() into one path, runOnClick(), with the form
 * as host.
 */
#include "tbutton.h"

TButton::TButton(const ButtonLayout &layout, WindowDriver &window, ControlHost &host)
    : m_layout(layout)
    , m_host(host)
    , m_driver(window.createButton(m_layout, *this))
{
}

TButton::~TButton() = default;

void TButton::click()
{
    runOnClick(m_host, *this);
}

void TButton::pressed() noexcept
{
    click();
}
