#pragma once

#include "guardedprocess.h"

#include <QJsonValue>
#include <QString>
#include <QStringList>

// A browser engine driven as a person uses the page, through its own automation protocol: the
// calls every engine's page test makes. Dialogs (window.confirm) are answered as they open, with
// dialogAnswer, and recorded.
class PageDriver
{
public:
    virtual ~PageDriver() = default;

    // Whether the browser started and can be driven; why not, if it cannot.
    virtual bool isReady() const = 0;
    virtual QString failure() const = 0;

    // Sets the viewport's size in CSS pixels, then loads url and waits until the form is shown.
    virtual bool open(const QString &url, int width, int height) = 0;
    // Loads url at the viewport's present size and waits until its document has loaded.
    virtual bool load(const QString &url) = 0;
    // Sets the viewport's size on the page as it is, and waits until the page has taken it.
    virtual bool resize(int width, int height) = 0;
    // Evaluates an expression in the page, awaiting it if it is a promise, and gives its value.
    virtual QJsonValue evaluate(const QString &expression) = 0;
    // Real input, through the engine's input pipeline as a person's: a mouse click at (x, y) in
    // CSS pixels, a drag with the left button held from one point to another, and a key press
    // and release ("Space", "Enter", "Tab", "Shift+Tab", "ArrowLeft", "ArrowUp", "ArrowRight",
    // "ArrowDown").
    virtual void click(double x, double y) = 0;
    virtual void drag(double fromX, double fromY, double toX, double toY) = 0;
    virtual void pressKey(const QString &key) = 0;

    // Waits until the expression is true in the page, or the time is up, or the browser has
    // ended (said as a warning).
    bool waitFor(const QString &expression, int milliseconds = 10000);

    bool dialogAnswer = true;
    QStringList dialogs; // the message of every dialog that opened

protected:
    // The browser, or the driver it runs under: a wait ends as soon as it has ended.
    GuardedProcess *m_browserProcess = nullptr;
};
