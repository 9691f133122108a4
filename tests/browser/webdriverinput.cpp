/*
 * Turns clicks, drags and key strokes into action lists of W3C WebDriver and hands them to
 * performActions(), which a derived class implements. Each call describes a single input source, a
 * mouse or a keyboard, whose steps run in the order listed, with every press matched by a release.
 * Pointer positions are rounded to whole pixels and, as no origin is given, count from the
 * viewport's top left corner.
 */
#include "webdriverinput.h"

#include <QJsonObject>

namespace {

// WebDriver's code points of the keys the tests press.
QString keyValue(const QString &key)
{
    if (key == u"Enter")
        return QString(QChar(0xE007));
    if (key == u"Space")
        return QStringLiteral(" ");
    if (key == u"Tab")
        return QString(QChar(0xE004));
    if (key == u"ArrowLeft")
        return QString(QChar(0xE012));
    if (key == u"ArrowUp")
        return QString(QChar(0xE013));
    if (key == u"ArrowRight")
        return QString(QChar(0xE014));
    if (key == u"ArrowDown")
        return QString(QChar(0xE015));
    // Any other key stands for itself, so "a" stays "a". WebDriver takes a single character as a
    // key's value, so a longer name has to be added above before it can be pressed.
    return key;
}

} // namespace

void WebDriverInput::click(double x, double y)
{
    performActions({ QJsonObject {
        { QStringLiteral("type"), QStringLiteral("pointer") },
        { QStringLiteral("id"), QStringLiteral("mouse") },
        { QStringLiteral("parameters"),
          QJsonObject { { QStringLiteral("pointerType"), QStringLiteral("mouse") } } },
        { QStringLiteral("actions"),
          QJsonArray { QJsonObject { { QStringLiteral("type"), QStringLiteral("pointerMove") },
                                     { QStringLiteral("x"), qRound(x) },
                                     { QStringLiteral("y"), qRound(y) } },
                       QJsonObject { { QStringLiteral("type"), QStringLiteral("pointerDown") },
                                     { QStringLiteral("button"), 0 } },
                       QJsonObject { { QStringLiteral("type"), QStringLiteral("pointerUp") },
                                     { QStringLiteral("button"), 0 } } } } } });
}

void WebDriverInput::drag(double fromX, double fromY, double toX, double toY)
{
    // Durations are in milliseconds. The pointer jumps to the start in 0, then takes 200 to reach
    // the end with the button held, so that the page can see movement between the two.
    const auto move = [](double x, double y, int duration) {
        return QJsonObject { { QStringLiteral("type"), QStringLiteral("pointerMove") },
                             { QStringLiteral("duration"), duration },
                             { QStringLiteral("x"), qRound(x) },
                             { QStringLiteral("y"), qRound(y) } };
    };
    performActions({ QJsonObject {
        { QStringLiteral("type"), QStringLiteral("pointer") },
        { QStringLiteral("id"), QStringLiteral("mouse") },
        { QStringLiteral("parameters"),
          QJsonObject { { QStringLiteral("pointerType"), QStringLiteral("mouse") } } },
        { QStringLiteral("actions"),
          QJsonArray { move(fromX, fromY, 0),
                       QJsonObject { { QStringLiteral("type"), QStringLiteral("pointerDown") },
                                     { QStringLiteral("button"), 0 } },
                       move(toX, toY, 200),
                       QJsonObject { { QStringLiteral("type"), QStringLiteral("pointerUp") },
                                     { QStringLiteral("button"), 0 } } } } } });
}

void WebDriverInput::pressKey(const QString &key)
{
    const bool shifted = key.startsWith(QStringLiteral("Shift+"));
    // "Shift+" is six characters long, so "Shift+Tab" leaves "Tab", which becomes U+E004.
    const QString value = keyValue(shifted ? key.mid(6) : key);
    const QString shift(QChar(0xE008));
    const auto stroke = [](const char *type, const QString &of) {
        return QJsonObject { { QStringLiteral("type"), QLatin1StringView(type) },
                             { QStringLiteral("value"), of } };
    };
    // Shift has to enclose the key's own stroke to modify it: "Shift+Tab" gives Shift down, Tab
    // down, Tab up, Shift up.
    QJsonArray strokes;
    if (shifted)
        strokes.append(stroke("keyDown", shift));
    strokes.append(stroke("keyDown", value));
    strokes.append(stroke("keyUp", value));
    if (shifted)
        strokes.append(stroke("keyUp", shift));
    performActions({ QJsonObject { { QStringLiteral("type"), QStringLiteral("key") },
                                   { QStringLiteral("id"), QStringLiteral("keyboard") },
                                   { QStringLiteral("actions"), strokes } } });
}
