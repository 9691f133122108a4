/*
 * Turns client-relative clicks and named keys into XTEST input on the session's display.
 */
#include "windowundertest.h"

void WindowUnderTest::click(QPoint inClient)
{
    session().click(session().geometry(shownIn()).topLeft() + clientOrigin() + inClient);
}

void WindowUnderTest::pressKey(const char *keysym)
{
    session().focus(shownIn());
    session().pressKey(keysym);
}
