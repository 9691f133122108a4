#pragma once

#include "guardedprocess.h"
#include "xsession.h"

#include <QPoint>
#include <QSize>

#include <vector>

// The program's window on a display of the test's own, as one platform's test reaches it: where
// its client area shows on the X server (in the program's own window, or in a compositor's
// output), and what a person can do to it. The scenarios (windowscenarios.h) are written once
// over it, and each platform's test gives its own.
class WindowUnderTest
{
public:
    virtual ~WindowUnderTest() = default;

    virtual XSession &session() = 0;
    // The X window whose pixels show the client, and where the client lies in it.
    virtual XSession::Window shownIn() const = 0;
    virtual QPoint clientOrigin() const = 0;
    virtual QSize clientSize() const = 0;
    // Gives the client that size, as a person dragging the frame does, and waits until the
    // program has taken it in; false if it did not.
    virtual bool resizeClient(QSize client) = 0;
    // A click at a point of the client, and a key pressed in the window (an X keysym name).
    virtual void click(QPoint inClient);
    virtual void pressKey(const char *keysym);
    // Closes the window as a person does: the frame's close button, or the window manager's.
    virtual void close() = 0;
    // What the waits watch: the program, and what it runs on.
    virtual std::vector<GuardedProcess *> watched() = 0;
    virtual GuardedProcess &program() = 0;
};
