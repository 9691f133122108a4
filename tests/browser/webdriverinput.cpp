/*
 * Turns a click or a key press into one W3C WebDriver input source holding its whole sequence, and
 * passes it to performActions(), which the derived class implements for its protocol. Nothing is
 * sent from here, and neither method returns whether the input succeeded.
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
    // Other names pass unchanged, so a single character such as "a" stands for itself.
    return key;
}

} // namespace

void WebDriverInput::click(double x, double y)
{
    // Without an origin, x and y count from the viewport's top left corner. They are rounded to
    // whole pixels, 10.6 to 11; button 0 is the left one.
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

void WebDriverInput::pressKey(const QString &key)
{
    const QString value = keyValue(key);
    performActions({ QJsonObject {
        { QStringLiteral("type"), QStringLiteral("key") },
        { QStringLiteral("id"), QStringLiteral("keyboard") },
        { QStringLiteral("actions"),
          QJsonArray { QJsonObject { { QStringLiteral("type"), QStringLiteral("keyDown") },
                                     { QStringLiteral("value"), value } },
                       QJsonObject { { QStringLiteral("type"), QStringLiteral("keyUp") },
                                     { QStringLiteral("value"), value } } } } } });
}
