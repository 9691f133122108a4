/*
 * Checks a form through the FormUnderTest interface: its stored layout, the picture a press draws,
 * and recovery from a missing drawing surface. Every deviation goes to the caller's fail, and the
 * code may carry on after it, so one scenario can report several. Pictures are compared pixel by
 * pixel with expectedPixel(), fed by the caller's count of each grid offset. The paint area read
 * back keeps its stored size whatever the client's size.
 */
#include "formscenarios.h"

#include "expectedpixel.h"
#include "storedwindow.h"

#include <cstdio>

namespace FormScenarios {

namespace {

std::string boundsText(const FormUnderTest::Bounds &bounds)
{
    return std::to_string(bounds.left) + ' ' + std::to_string(bounds.top) + ' '
        + std::to_string(bounds.width) + ' ' + std::to_string(bounds.height);
}

void expectBounds(const FormUnderTest::Bounds &shown, const FormUnderTest::Bounds &stored,
                  const std::string &what, const Fail &fail)
{
    if (shown != stored)
        fail(what + " is at " + boundsText(shown) + ", not " + boundsText(stored));
}

// Puts red in the highest of the three bytes, as the shown pixels have it: a count of 2 is red 12,
// which gives 0x0c0000.
std::uint32_t rgbOf(TColor colour)
{
    return std::uint32_t(redOf(colour)) << 16 | std::uint32_t(greenOf(colour)) << 8
        | blueOf(colour);
}

// Pixels of the paint area that differ from what one press at that client size must set; the
// first few are said.
int mismatches(FormUnderTest &form, int clientWidth, int clientHeight, const Count &count,
               const Fail &fail)
{
    using namespace StoredWindow;
    const std::vector<std::uint32_t> shown = form.shownPaintArea();
    // A wrong number of pixels would make the indexing below read the wrong place or past the end.
    // The -1 is not 0, so callers that test for 0 count it as a failure too.
    if (shown.size() != std::size_t(paintAreaWidth) * paintAreaHeight) {
        fail("the paint area shows " + std::to_string(shown.size()) + " pixels");
        return -1;
    }
    int wrong = 0;
    for (int y = 0; y < paintAreaHeight; ++y) {
        for (int x = 0; x < paintAreaWidth; ++x) {
            // Empty where the press keeps what was there; such pixels are not checked.
            const auto colour = expectedPixel(x, y, clientWidth, clientHeight, count);
            const std::uint32_t pixel = shown[std::size_t(y) * paintAreaWidth + x];
            // The count goes up only for a pixel that differs, and only the first three are
            // reported: ten wrong pixels give three messages and a result of 10.
            if (colour && pixel != rgbOf(*colour) && ++wrong <= 3) {
                char said[96];
                std::snprintf(said, sizeof said, "paint area (%d, %d) shows %06x, not %06x", x, y,
                              unsigned(pixel), unsigned(rgbOf(*colour)));
                fail(said);
            }
        }
    }
    return wrong;
}

const std::string choice = "\n\nPress OK to ignore and risk data corruption.\n"
                           "Press Cancel to kill the program.";

} // namespace

// The sizes cover even and odd halves. At 851 x 667 the halves are 425 and 333, so the grid ends
// at column 850 and row 666, the client's last; at 900 x 640 it ends at column 900 and row 640,
// one past the client's last.
std::vector<PressRow> pressRows()
{
    using Press = FormUnderTest::Press;
    return { { "click at the stored size", Press::Click, StoredWindow::clientWidth,
               StoredWindow::clientHeight },
             { "click at 900 x 640", Press::Click, 900, 640 },
             { "Space at 851 x 667", Press::Space, 851, 667 },
             { "Enter at 760 x 630", Press::Enter, 760, 630 } };
}

// Must run before any press, since it expects nothing but background in the paint area.
void layoutAsStored(FormUnderTest &form, const Fail &fail)
{
    using namespace StoredWindow;
    if (form.title() != "Form1")
        fail("the caption is \"" + form.title() + "\"");
    expectBounds(form.client(), { 0, 0, clientWidth, clientHeight }, "the client", fail);
    expectBounds(form.boundsOf("Button1"), { buttonLeft, buttonTop, buttonWidth, buttonHeight },
                 "Draw", fail);
    expectBounds(form.boundsOf("PaintBox1"),
                 { paintAreaLeft, paintAreaTop, paintAreaWidth, paintAreaHeight }, "the paint area",
                 fail);
    if (form.buttonCaption() != "Draw")
        fail("the button says \"" + form.buttonCaption() + "\"");
    if (form.focused() != "Button1")
        fail("the focus is on \"" + form.focused() + "\", not Draw");
    const std::uint32_t background = form.shownBackground();
    for (const std::uint32_t pixel : form.shownPaintArea())
        if (pixel != background) {
            // One report is enough; without the return every differing pixel would add its own.
            fail("the paint area shows something before a press");
            return;
        }
}

void pressDrawsTheReferencePicture(FormUnderTest &form, FormUnderTest::Press how, int clientWidth,
                                   int clientHeight, const Count &count, const Fail &fail)
{
    // The expected picture depends on the client's size, so a form that did not take it is not
    // pressed at all.
    if (!form.resizeClient(clientWidth, clientHeight)) {
        fail("the client did not take its size");
        return;
    }
    form.press(how);
    if (mismatches(form, clientWidth, clientHeight, count, fail) != 0)
        fail("the picture is not MPFR's for a client of " + std::to_string(clientWidth) + " x "
             + std::to_string(clientHeight));
    if (!form.boxesAnsweredOk().empty())
        fail("a press showed an error box");
}

// Runs at the stored client size and does not resize, so the form must already have it when this
// is called.
void missingSurfaceShowsTheBoxAndOkCarriesOn(FormUnderTest &form, const Count &count,
                                             const Fail &fail)
{
    using namespace StoredWindow;
    // The result is dropped on purpose: the comparison below expects this press's box alone.
    form.boxesAnsweredOk();
    form.breakDrawingSurface(true);
    form.press(FormUnderTest::Press::Click);
    const std::vector<std::string> boxes = form.boxesAnsweredOk();
    const std::string said = "Error creating device context for Form1.TForm1." + choice;
    // Exactly one box with exactly this text passes; none, two or a different wording fails.
    if (boxes != std::vector<std::string> { said })
        fail("the press without a surface showed " + std::to_string(boxes.size())
             + " boxes, the first \"" + (boxes.empty() ? std::string() : boxes.front()) + "\"");
    form.breakDrawingSurface(false);
    // The surface is back before this second press, which must draw the whole picture to show that
    // the program survived the error.
    form.press(FormUnderTest::Press::Click);
    if (mismatches(form, clientWidth, clientHeight, count, fail) != 0)
        fail("OK did not carry on: the next press did not draw in full");
}

} // namespace FormScenarios
