#pragma once

#include <QJsonArray>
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
    // Sets the viewport's size on the page as it is, and waits until the page has taken it.
    virtual bool resize(int width, int height) = 0;
    // Evaluates an expression in the page, awaiting it if it is a promise, and gives its value.
    virtual QJsonValue evaluate(const QString &expression) = 0;
    // Real input: a mouse click at (x, y) in CSS pixels, and a key press and release ("Space",
    // "Enter", "Tab"), as WebDriver's input actions.
    void click(double x, double y);
    void pressKey(const QString &key);

    // Waits until the expression is true in the page, or the time is up.
    bool waitFor(const QString &expression, int milliseconds = 10000);

    bool dialogAnswer = true;
    QStringList dialogs;

protected:
    // Performs WebDriver input actions, each source's in turn, and releases every key and
    // button after them.
    virtual void performActions(const QJsonArray &actions) = 0;
};
