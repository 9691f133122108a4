#pragma once

#include "guardedprocess.h"
#include "jsonsocket.h"
#include "webdriverinput.h"

#include <QJsonObject>
#include <QTemporaryDir>

// Debian's Firefox ESR, driven over WebDriver BiDi, which it speaks itself, on a display of the
// test's own: headless, its document never has the focus.
class Bidi : public WebDriverInput
{
public:
    explicit Bidi(const QString &display);

    bool isReady() const override { return !m_context.isEmpty(); }
    QString failure() const override { return m_failure; }
    bool open(const QString &url, int width, int height) override;
    bool load(const QString &url) override;
    bool resize(int width, int height) override;
    QJsonValue evaluate(const QString &expression) override;

private:
    // Sends a command and waits for its result; an error or no answer in time gives an empty
    // object and records why in failure().
    QJsonObject command(const QString &method, const QJsonObject &params = {});
    void received(const QJsonObject &event);
    void performActions(const QJsonArray &actions) override;

    // In this order, so that Firefox has ended before its profile is removed.
    QTemporaryDir m_profile;
    GuardedProcess m_firefox;
    JsonSocket m_socket { [this](const QJsonObject &event) {
        received(event);
    } };
    QString m_context;
    QString m_failure;
};
