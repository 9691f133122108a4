#include "tbutton.h"

TButton::TButton(const ButtonSpec &spec, WindowDriver &window, ControlHost &host)
    : m_spec(spec)
    , m_host(host)
    , m_driver(window.createButton(m_spec, *this))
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
