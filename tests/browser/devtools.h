#pragma once

#include "guardedprocess.h"
#include "jsonsocket.h"
#include "pagedriver.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QTemporaryDir>

#include <functional>
#include <optional>

// Debian's Chromium, headless, driven over the DevTools protocol: one page, its commands and
// events, and what only this protocol offers (device emulation, screenshots, the accessibility
// tree, the network log).
class DevTools : public QObject, public PageDriver
{
public:
    DevTools();

    bool isReady() const override { return !m_session.isEmpty(); }
    QString failure() const override { return m_failure; }
    bool open(const QString &url, int width, int height) override
    {
        return open(url, width, height, 1);
    }
    // With a device-pixel ratio: every CSS pixel that many device pixels wide and tall.
    bool open(const QString &url, int width, int height, double ratio);
    bool load(const QString &url) override;
    bool resize(int width, int height) override;
    QJsonValue evaluate(const QString &expression) override;
    void click(double x, double y) override;
    void drag(double fromX, double fromY, double toX, double toY) override;
    void pressKey(const QString &key) override;

    // Sends a command to the page and waits for its result; an error or no answer in time gives
    // an empty object and records why in failure().
    QJsonObject command(const QString &method, const QJsonObject &params = {});

    QList<QJsonObject> events; // every event of the page, as it came

private:
    // In this order, so that Chromium has ended before its profile is removed.
    QTemporaryDir m_profile;
    GuardedProcess m_chromium;
    JsonSocket m_socket;
    QString m_session;
    QString m_failure;

    QJsonObject send(const QString &method, const QJsonObject &params, const QString &session);
    void received(const QJsonObject &event);
};
