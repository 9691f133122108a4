#pragma once

#include "windowundertest.h"

#include <QString>

// What a person does with the program's window and what they must see, written once and run on
// every platform's window (X11, Wayland, Windows under Wine). Each fails the running test
// through Qt Test; the caller returns when QTest::currentTestFailed() says so.
namespace WindowScenarios {

// Before any press the paint area shows the window's background and nothing else.
void nothingDrawnBeforeAPress(WindowUnderTest &window);

// A press at the client the window has now, by a click on Draw or by a key while Draw has the
// focus (an X keysym name; empty for the click), shows MPFR's picture for that client.
void pressDrawsTheReferencePicture(WindowUnderTest &window, const QString &key = {});

// The rows of a press after a resize, for a test's _data function: the client the window is
// resized to ("client", a QSize) and the press ("key", as pressDrawsTheReferencePicture takes
// it), by the mouse and by every key that presses Draw.
void addPressesAfterAResize();

// At a client smaller than the paint area the press draws only its own share; back at the
// stored size the picture is there, and every pixel no press reached shows the background.
void pressAtASmallClientLeavesTheRestBackground(WindowUnderTest &window);

// Closing the window ends the program with 0.
void closingEndsTheProgramWithZero(WindowUnderTest &window);

} // namespace WindowScenarios
