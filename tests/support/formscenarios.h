#pragma once

#include "formundertest.h"

#include <functional>
#include <string>
#include <vector>

// What a person does with the main window and must see, written once and run on every
// platform's window in its own test: each scenario says every failure to fail, and the test
// reports them in its own way. count gives MPFR's escape count of a grid offset.
namespace FormScenarios {

using Fail = std::function<void(const std::string &what)>;
using Count = std::function<int(int dx, int dy)>;

// The window as its layout stores it: caption, client size, the controls' places, Draw's caption
// and focus, and nothing drawn before a press.
void layoutAsStored(FormUnderTest &form, const Fail &fail);

// The presses every platform is tried with: by the mouse and by each key, each at a client of
// its own, every one held by a desktop's viewport.
struct PressRow
{
    const char *name;
    FormUnderTest::Press how;
    int clientWidth;
    int clientHeight;
};
std::vector<PressRow> pressRows();

// A press at that client size, by how, shows MPFR's picture for it.
void pressDrawsTheReferencePicture(FormUnderTest &form, FormUnderTest::Press how, int clientWidth,
                                   int clientHeight, const Count &count, const Fail &fail);

// With no drawing surface a press shows the error box, which says so; OK carries on, and once
// the surface is back a press draws in full.
void missingSurfaceShowsTheBoxAndOkCarriesOn(FormUnderTest &form, const Count &count,
                                             const Fail &fail);

} // namespace FormScenarios
