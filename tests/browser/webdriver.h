#pragma once

#include "guardedprocess.h"
#include "webdriverinput.h"

#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QSize>

// WebKitGTK, the engine of Safari, as Debian packages it: MiniBrowser driven by WebKitWebDriver
// over the W3C WebDriver protocol, on a display of the test's own. The protocol has no events, so
// a dialog is looked for after each input and answered then.
class WebDriver : public WebDriverInput
{
public:
    explicit WebDriver(const QString &display);
    ~WebDriver() override;

    bool isReady() const override { return !m_session.isEmpty(); }
    QString failure() const override { return m_failure; }
    bool open(const QString &url, int width, int height) override;
    bool load(const QString &url) override;
    bool resize(int width, int height) override;
    QJsonValue evaluate(const QString &expression) override;

private:
    // A request to the driver and its answer's value; null, with failure() set, on an error.
    QJsonValue request(const QByteArray &verb, const QString &path, const QJsonObject &body = {});
    void performActions(const QJsonArray &actions) override;
    void answerDialog();

    GuardedProcess m_driver;
    QNetworkAccessManager m_network;
    QString m_base;
    QString m_session;
    QString m_failure;
    QSize m_frame; // the window's outer size less its viewport's
};
