/*
 * Serves one folder's files over HTTP, one request to a connection. Each socket's incoming bytes
 * gather in a property on that socket, so a request may arrive in pieces while other connections
 * are being answered. Once its headers are complete, a single response is written and the
 * connection closes.
 */
#include "staticserver.h"

#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>
#include <QUrl>

namespace {

QByteArray contentType(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix == u"html")
        return "text/html; charset=utf-8";
    if (suffix == u"js")
        return "text/javascript; charset=utf-8";
    if (suffix == u"css")
        return "text/css; charset=utf-8";
    if (suffix == u"wasm")
        return "application/wasm";
    if (suffix == u"png")
        return "image/png";
    return "text/plain; charset=utf-8";
}

} // namespace

StaticServer::StaticServer(const QString &folder)
    : m_folder(folder)
{
    connect(this, &QTcpServer::newConnection, this, [this] {
        // One signal can stand for several waiting connections, so the queue is emptied each time.
        while (QTcpSocket *socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    listen(QHostAddress::LocalHost, 0);
}

QString StaticServer::origin() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(serverPort());
}

void StaticServer::answer(QTcpSocket *socket)
{
    QByteArray received = socket->property("received").toByteArray() + socket->readAll();
    socket->setProperty("received", received);
    // A blank line ends the headers; until it arrives, the next readyRead continues from the
    // stored bytes.
    const qsizetype headerEnd = received.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    const QList<QByteArray> requestLine = received.left(received.indexOf("\r\n")).split(' ');
    socket->setProperty("received", QByteArray());
    QByteArray status = "200 OK";
    QByteArray body;
    QByteArray type = "text/plain; charset=utf-8";
    if (requestLine.size() < 2 || requestLine[0] != "GET") {
        status = "405 Method Not Allowed";
    } else {
        // The query is cut off before decoding, so an encoded %3F stays part of the path.
        QString path = QUrl::fromPercentEncoding(requestLine[1].split('?').front());
        // Recorded before index.html is added and before the file is looked up, so "/" stays "/"
        // and paths answered with 404 are listed too.
        m_requests << path;
        if (path.endsWith(u'/'))
            path += QStringLiteral("index.html");
        // Resolving ".." must come before the prefix comparison below, whose added slash also
        // keeps a sibling such as "site2" from matching "site".
        const QString file = QDir::cleanPath(m_folder.absolutePath() + path);
        QFile content(file);
        if (!file.startsWith(m_folder.absolutePath() + u'/')
            || !content.open(QIODevice::ReadOnly)) {
            status = "404 Not Found";
        } else {
            body = content.readAll();
            type = contentType(file);
        }
    }
    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: " + type
                  + "\r\nContent-Length: " + QByteArray::number(body.size())
                  + "\r\nCross-Origin-Opener-Policy: same-origin"
                    "\r\nCross-Origin-Embedder-Policy: require-corp"
                    "\r\nCache-Control: no-store\r\nConnection: close"
                  + (m_policy.isEmpty() ? QByteArray() : "\r\nContent-Security-Policy: " + m_policy)
                  + "\r\n\r\n" + body);
    // Closes only after the pending bytes are written; the disconnected signal then deletes the
    // socket.
    socket->disconnectFromHost();
}
