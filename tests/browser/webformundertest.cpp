/*
 * Carries out the form scenarios on a web page through a PageDriver. State is read by evaluating
 * script and parsing the text it returns, while presses and resizes are made with real mouse and
 * key input. Dialog texts gather in the browser's own list during that input, until
 * boxesAnsweredOk() takes them.
 */
#include "webformundertest.h"

#include "pagechecks.h"
#include "storedwindow.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

WebFormUnderTest::WebFormUnderTest(PageDriver &browser, std::function<void()> activate)
    : m_browser(browser)
    , m_activate(std::move(activate))
{
    // The browser belongs to the caller and may have been used before, so its answer is set to OK
    // and old dialog texts are dropped.
    m_browser.dialogAnswer = true;
    m_browser.dialogs.clear();
}

std::string WebFormUnderTest::evaluated(const QString &expression)
{
    // A result that is not a string, such as the null of a failed request, becomes an empty
    // string.
    return m_browser.evaluate(expression).toString().toStdString();
}

std::string WebFormUnderTest::title()
{
    return evaluated(QStringLiteral("document.title"));
}

FormUnderTest::Bounds WebFormUnderTest::boundsOf(const std::string &control)
{
    const QStringList box
        = m_browser.evaluate(PageChecks::boxOf(control.c_str())).toString().split(u' ');
    // Anything but four numbers' worth of text, such as the empty string of a failed evaluation,
    // gives default bounds.
    if (box.size() != 4)
        return {};
    return { qRound(box[0].toDouble()), qRound(box[1].toDouble()), qRound(box[2].toDouble()),
             qRound(box[3].toDouble()) };
}

std::string WebFormUnderTest::buttonCaption()
{
    return evaluated(QStringLiteral("document.getElementById('Button1').textContent"));
}

std::string WebFormUnderTest::focused()
{
    return evaluated(QStringLiteral("document.activeElement.id"));
}

bool WebFormUnderTest::resizeClient(int width, int height)
{
    // Both ends of the drag keep the same distance from the corner: from 640 by 480 to 800 by 600
    // it runs from (632, 472) to (792, 592). A form already of that size is not dragged, only
    // checked.
    const Bounds now = client();
    if (now.width != width || now.height != height)
        // From the grip's middle, 8 pixels in from the client's corner.
        m_browser.drag(now.width - 8, now.height - 8, width - 8, height - 8);
    return m_browser.waitFor(QStringLiteral("(%1) === '0 0 %2 %3'")
                                 .arg(PageChecks::boxOf("form"))
                                 .arg(width)
                                 .arg(height));
}

void WebFormUnderTest::press(Press how)
{
    if (how == Press::Click) {
        m_browser.click(PageChecks::buttonX, PageChecks::buttonY);
    } else {
        // Keys go to the active window's focused element, so the window is activated first, then
        // Button1 reached by Tab, and only then the key pressed.
        m_activate();
        PageChecks::tabTo(m_browser, QStringLiteral("Button1"));
        m_browser.pressKey(how == Press::Space ? QStringLiteral("Space") : QStringLiteral("Enter"));
    }
}

std::vector<std::uint32_t> WebFormUnderTest::shownPaintArea()
{
    const QByteArray rgba = QByteArray::fromBase64(
        m_browser.evaluate(PageChecks::readCanvas()).toString().toLatin1());
    // Asked for once, before the loop, since each call is a round trip to the browser.
    const std::uint32_t background = shownBackground();
    std::vector<std::uint32_t> shown;
    shown.reserve(std::size_t(rgba.size() / 4));
    for (qsizetype at = 0; at + 3 < rgba.size(); at += 4) {
        // Four bytes make a pixel: red, green, blue, alpha. Bytes 12 34 56 ff in hexadecimal
        // become 0x123456; any alpha but 0 counts as opaque.
        const auto *pixel = reinterpret_cast<const unsigned char *>(rgba.constData() + at);
        // Transparent where nothing was drawn, over the window's background.
        shown.push_back(pixel[3] == 0 ? background
                                      : std::uint32_t(pixel[0]) << 16 | std::uint32_t(pixel[1]) << 8
                                | pixel[2]);
    }
    return shown;
}

std::uint32_t WebFormUnderTest::shownBackground()
{
    static const QRegularExpression rgb(QStringLiteral(R"(rgb\((\d+), (\d+), (\d+)\))"));
    const QRegularExpressionMatch colour
        = rgb.match(m_browser
                        .evaluate(QStringLiteral("getComputedStyle(document"
                                                 ".getElementById('form'))"
                                                 ".backgroundColor"))
                        .toString());
    // Colours have a zero top byte, so this value equals none of them. A background such as
    // "rgba(0, 0, 0, 0)" ends here too, as the pattern wants "rgb(".
    if (!colour.hasMatch())
        return 0xffffffffu;
    return colour.captured(1).toUInt() << 16 | colour.captured(2).toUInt() << 8
        | colour.captured(3).toUInt();
}

// The real function is saved on window only the first time, so breaking twice does not save the
// stub over it. Restoring a surface that was never broken assigns the function to itself.
void WebFormUnderTest::breakDrawingSurface(bool broken)
{
    // As a browser out of canvas memory: the canvas gives no 2D context.
    m_browser.evaluate(
        broken ? QStringLiteral("(() => { window.realGetContext = window.realGetContext"
                                " || HTMLCanvasElement.prototype.getContext;"
                                " HTMLCanvasElement.prototype.getContext = () => null;"
                                " return true; })()")
               : QStringLiteral("(HTMLCanvasElement.prototype.getContext"
                                " = window.realGetContext || HTMLCanvasElement.prototype"
                                ".getContext, true)"));
}

std::vector<std::string> WebFormUnderTest::boxesAnsweredOk()
{
    // The box opens inside the press and is answered as it opens; a moment for its word.
    QTest::qWait(50);
    std::vector<std::string> texts;
    // The exchange empties the browser's list, so each call returns only the boxes since the last
    // one.
    for (const QString &text : std::exchange(m_browser.dialogs, {}))
        texts.push_back(text.toStdString());
    return texts;
}
