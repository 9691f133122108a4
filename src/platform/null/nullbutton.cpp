/*
 * Remembers its layout and the events that press() calls directly.
 */
#include "nullbutton.h"

NullButton::NullButton(const ButtonLayout &layout, ButtonEvents &events)
    : m_layout(layout)
    , m_events(events)
{
}
