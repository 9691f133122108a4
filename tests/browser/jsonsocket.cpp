/*
 * Sends JSON over a web socket and lets a caller wait for a reply as if calling a function. call()
 * numbers the command and runs an event loop until received() sees that number again; messages
 * without an id go to the callback, even during the wait. The two share m_awaited: the id being
 * waited for, or -1 once it is settled.
 */
#include "jsonsocket.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QTimer>

namespace {

constexpr int replyTimeout = 60000;

} // namespace

JsonSocket::JsonSocket(std::function<void(const QJsonObject &)> onEvent)
    : m_onEvent(std::move(onEvent))
{
    QObject::connect(&m_socket, &QWebSocket::textMessageReceived, &m_socket,
                     [this](const QString &text) { received(text); });
}

// The loop ends on connection, on disconnection or after ten seconds; the state then tells which
// it was.
bool JsonSocket::open(const QUrl &address)
{
    QEventLoop loop;
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    QObject::connect(&m_socket, &QWebSocket::connected, &loop, &QEventLoop::quit);
    QObject::connect(&m_socket, &QWebSocket::disconnected, &loop, &QEventLoop::quit);
    m_socket.open(address);
    if (m_socket.state() != QAbstractSocket::ConnectedState)
        loop.exec();
    return m_socket.state() == QAbstractSocket::ConnectedState;
}

std::optional<QJsonObject> JsonSocket::call(QJsonObject command)
{
    const int id = ++m_nextId;
    command.insert(QStringLiteral("id"), id);
    m_awaited = id;
    m_reply = {};
    // Asleep until the reply comes: a bench times the page while this waits, on a CPU it may
    // share.
    QEventLoop loop;
    QTimer::singleShot(replyTimeout, &loop, &QEventLoop::quit);
    // After received(), which was connected first and so runs first.
    QObject::connect(&m_socket, &QWebSocket::textMessageReceived, &loop, [&] {
        // Events and other replies leave m_awaited alone, so the wait goes on.
        if (m_awaited != id)
            loop.quit();
    });
    QObject::connect(&m_socket, &QWebSocket::disconnected, &loop, &QEventLoop::quit);
    m_socket.sendTextMessage(
        QString::fromUtf8(QJsonDocument(command).toJson(QJsonDocument::Compact)));
    if (m_awaited == id)
        loop.exec();
    // Timed out or disconnected. Resetting the id makes received() drop a reply that comes late.
    if (m_awaited == id) {
        m_awaited = -1;
        return std::nullopt;
    }
    return m_reply;
}

// The reply's id is awaited by no one, so received() ignores it.
void JsonSocket::post(QJsonObject command)
{
    command.insert(QStringLiteral("id"), ++m_nextId);
    m_socket.sendTextMessage(
        QString::fromUtf8(QJsonDocument(command).toJson(QJsonDocument::Compact)));
}

void JsonSocket::received(const QString &text)
{
    const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
    if (!message.contains(QStringLiteral("id"))) {
        m_onEvent(message);
        return;
    }
    if (message.value(QStringLiteral("id")).toInt() == m_awaited) {
        m_reply = message;
        m_awaited = -1;
    }
}
