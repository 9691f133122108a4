#pragma once

#include <QJsonObject>
#include <QWebSocket>

#include <functional>
#include <optional>

// A browser's automation socket that both DevTools and WebDriver BiDi speak: JSON messages, each
// command with an id that its reply carries back, and events, which carry none.
class JsonSocket
{
public:
    // Every message that is no reply, as it comes, even while a command waits for its reply.
    explicit JsonSocket(std::function<void(const QJsonObject &)> onEvent);

    // Connects, and says whether it could within ten seconds.
    bool open(const QUrl &address);
    // Sends the command with the next id and waits for its reply; none if no reply came in time.
    std::optional<QJsonObject> call(QJsonObject command);
    // Sends the command with the next id, and waits for nothing.
    void post(QJsonObject command);

private:
    void received(const QString &text);

    QWebSocket m_socket;
    std::function<void(const QJsonObject &)> m_onEvent;
    int m_nextId = 0;
    int m_awaited = -1;
    QJsonObject m_reply;
};
