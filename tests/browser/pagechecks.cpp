/*
 * Builds the JavaScript that reads the canvas and an element's box, judges canvas bytes against a
 * reference picture, and moves the focus by key presses. The expression builders run nothing
 * themselves: their text goes through PageDriver::evaluate, and the canvas's base64 must be
 * decoded before the comparison.
 */
#include "pagechecks.h"

#include "pagedriver.h"

#include "referencepicture.h"
#include "storedwindow.h"

#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace PageChecks {

// The bytes reach String.fromCharCode in slices of 0x8000, because apply turns each byte into an
// argument and engines limit how many one call takes.
QString readCanvas()
{
    // After the next frame: a press's picture reaches the canvas when the browser next paints.
    return QStringLiteral(R"js(new Promise(done => requestAnimationFrame(() => {
    const canvas = document.getElementById('PaintBox1');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000)
        text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    done(btoa(text));
})))js");
}

QString boxOf(const char *id)
{
    return QStringLiteral(
               "(() => { const r = document.getElementById('%1').getBoundingClientRect();"
               " return [r.x, r.y, r.width, r.height].join(' '); })()")
        .arg(QLatin1StringView(id));
}

int mismatches(const QByteArray &pixels, int clientWidth, int clientHeight, bool fresh,
               bool onlyWhatWasShown)
{
    // Four bytes a pixel: a 688 x 616 canvas must give 1695232 bytes, or the pointer below would
    // read past the end.
    if (pixels.size() != StoredWindow::paintAreaWidth * StoredWindow::paintAreaHeight * 4)
        return -1;
    const ReferencePicture expected(clientWidth, clientHeight, StoredWindow::paintAreaWidth,
                                    StoredWindow::paintAreaHeight);
    int wrong = 0;
    for (int y = 0; y < StoredWindow::paintAreaHeight; ++y) {
        for (int x = 0; x < StoredWindow::paintAreaWidth; ++x) {
            const auto *pixel = reinterpret_cast<const unsigned char *>(pixels.constData())
                + 4 * (y * StoredWindow::paintAreaWidth + x);
            // The client is measured from the window's corner, so the paint area's offset is
            // added: with a left edge of 8 and a client 600 wide, x = 591 is shown and 592 is not.
            const bool shown = StoredWindow::paintAreaLeft + x < clientWidth
                && StoredWindow::paintAreaTop + y < clientHeight;
            const std::optional<TColor> colour
                = onlyWhatWasShown && !shown ? std::nullopt : expected.at(x, y);
            bool right = true;
            // A pixel with no expected colour is judged only on a fresh page, since otherwise an
            // older picture may remain there.
            if (colour)
                right = pixel[0] == redOf(*colour) && pixel[1] == greenOf(*colour)
                    && pixel[2] == blueOf(*colour) && pixel[3] == 255;
            else if (fresh)
                right = pixel[3] == 0;
            if (!right && ++wrong <= 5)
                qWarning("canvas (%d, %d) is %d %d %d %d", x, y, pixel[0], pixel[1], pixel[2],
                         pixel[3]);
        }
    }
    return wrong;
}

bool tabTo(PageDriver &browser, const QString &id)
{
    const QStringList order { QStringLiteral("Button1"), QStringLiteral("grip") };
    const QString focused = QStringLiteral("document.activeElement.id");
    for (int press = 0; press < 3; ++press) {
        // Focus on neither element gives -1, which sorts before both, so Tab is pressed: reaching
        // the grip from there takes two presses.
        const qsizetype at = order.indexOf(browser.evaluate(focused).toString());
        if (at == order.indexOf(id))
            return true;
        browser.pressKey(at > order.indexOf(id) ? QStringLiteral("Shift+Tab")
                                                : QStringLiteral("Tab"));
    }
    return browser.evaluate(focused).toString() == id;
}

} // namespace PageChecks
