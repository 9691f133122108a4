#pragma once

#include "pagedriver.h"

#include <QJsonArray>

// Clicks and keys as the input actions of W3C WebDriver, which WebDriver BiDi shares: each
// protocol only sends them.
class WebDriverInput : public PageDriver
{
public:
    void click(double x, double y) override;
    void drag(double fromX, double fromY, double toX, double toY) override;
    void pressKey(const QString &key) override;

protected:
    // Performs WebDriver input actions, each source's in turn, and releases every key and
    // button after them.
    virtual void performActions(const QJsonArray &actions) = 0;
};
