#pragma once

#include "guardedprocess.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QTemporaryDir>
#include <QWebSocket>

#include <functional>
#include <optional>

// Debian's Chromium, headless, driven over the DevTools protocol: one page, its commands and
// events. Dialogs (window.confirm) are answered as they open, with dialogAnswer, and recorded.
class DevTools : public QObject
{
public:
    DevTools();

    // Whether Chromium started and the page can be driven; why not, if it cannot.
    bool isReady() const { return !m_session.isEmpty(); }
    QString failure() const { return m_failure; }

    // Sends a command to the page and waits for its result; an error or no answer in time gives
    // an empty object and records why in failure().
    QJsonObject command(const QString &method, const QJsonObject &params = {});
    // Evaluates an expression in the page, awaiting it if it is a promise, and gives its value.
    QJsonValue evaluate(const QString &expression);
    // Waits until the expression is true in the page, or the time is up.
    bool waitFor(const QString &expression, int milliseconds = 10000);

    // Sets the viewport's size in CSS pixels and the device-pixel ratio, then loads url.
    bool open(const QString &url, int width, int height, double ratio = 1);

    // A real mouse click at (x, y), and a key press and release ("Enter", "Space", "Tab").
    void click(double x, double y);
    void pressKey(const QString &key);

    bool dialogAnswer = true;
    QStringList dialogs; // the message of every dialog that opened
    QList<QJsonObject> events; // every event of the page, as it came

private:
    // In this order, so that Chromium has ended before its profile is removed.
    QTemporaryDir m_profile;
    GuardedProcess m_chromium;
    QWebSocket m_socket;
    QString m_session;
    QString m_failure;
    int m_nextId = 0;
    QJsonObject m_reply;
    int m_awaited = -1;

    QJsonObject send(const QString &method, const QJsonObject &params, const QString &session);
    void received(const QString &message);
};
