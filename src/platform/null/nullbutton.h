#pragma once

#include "buttondriver.h"
#include "controllayouts.h"

// A button of the null driver: what it was made as, and a press as the platform's click.
class NullButton : public ButtonDriver
{
public:
    NullButton(const ButtonLayout &layout, ButtonEvents &events);

    const ButtonLayout &layout() const { return m_layout; }
    void press() { m_events.pressed(); }

private:
    ButtonLayout m_layout;
    ButtonEvents &m_events;
};
