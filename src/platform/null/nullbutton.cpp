#include "nullbutton.h"

NullButton::NullButton(const ButtonSpec &spec, ButtonEvents &events)
    : m_spec(spec)
    , m_events(events)
{
}
