#include "jsonsocket.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>

namespace {

constexpr int replyTimeout = 60000;

} // namespace

JsonSocket::JsonSocket(std::function<void(const QJsonObject &)> onEvent)
    : m_onEvent(std::move(onEvent))
{
    QObject::connect(&m_socket, &QWebSocket::textMessageReceived, &m_socket,
                     [this](const QString &text) { received(text); });
}

bool JsonSocket::open(const QUrl &address)
{
    m_socket.open(address);
    QElapsedTimer waited;
    waited.start();
    while (m_socket.state() != QAbstractSocket::ConnectedState && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return m_socket.state() == QAbstractSocket::ConnectedState;
}

std::optional<QJsonObject> JsonSocket::call(QJsonObject command)
{
    const int id = ++m_nextId;
    command.insert(QStringLiteral("id"), id);
    m_awaited = id;
    m_reply = {};
    m_socket.sendTextMessage(
        QString::fromUtf8(QJsonDocument(command).toJson(QJsonDocument::Compact)));
    QElapsedTimer waited;
    waited.start();
    while (m_awaited == id && waited.elapsed() < replyTimeout)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (m_awaited == id) {
        m_awaited = -1;
        return std::nullopt;
    }
    return m_reply;
}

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
