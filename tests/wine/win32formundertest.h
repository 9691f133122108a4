#pragma once

#include "Unit1.h"
#include "formscenarios.h"
#include "formundertest.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// The main window under Wine as the scenarios reach it, at the DPI its process started with:
// its windows, presses as the system sends them, and the client as its window paints it, one
// sample at the middle of each unit's block of device pixels. Every error box is answered OK.
class Win32FormUnderTest : public FormUnderTest
{
public:
    Win32FormUnderTest(TForm1 &form, int dpi);

    // Runs a scenario on the form; each failure it says is printed, and one check of the test's.
    static void
    run(TForm1 &form, int dpi,
        const std::function<void(FormUnderTest &, const FormScenarios::Fail &)> &scenario,
        int line);

    std::string title() override;
    Bounds client() override;
    Bounds boundsOf(const std::string &control) override;
    std::string buttonCaption() override;
    std::string focused() override;
    bool resizeClient(int width, int height) override;
    void press(Press how) override;
    std::vector<std::uint32_t> shownPaintArea() override;
    std::uint32_t shownBackground() override;
    void breakDrawingSurface(bool broken) override;
    std::vector<std::string> boxesAnsweredOk() override;

private:
    HWND window() const;
    HWND button() const;
    int toDevice(int units) const { return MulDiv(units, m_dpi, 96); }
    int toUnits(int pixels) const { return MulDiv(pixels, 96, m_dpi); }

    TForm1 &m_form;
    int m_dpi;
};
