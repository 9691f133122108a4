#pragma once

#include "buttondriver.h"
#include "controlspecs.h"

// A button of the null driver: what it was made as, and a press as the platform's click.
class NullButton : public ButtonDriver
{
public:
    NullButton(const ButtonSpec &spec, ButtonEvents &events);

    const ButtonSpec &spec() const { return m_spec; }
    void press() { m_events.pressed(); }

private:
    ButtonSpec m_spec;
    ButtonEvents &m_events;
};
