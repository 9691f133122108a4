#pragma once

#include <QDir>
#include <QStringList>
#include <QTcpServer>

// The test's own HTTP server for one static folder, on 127.0.0.1 only, at a port of the system's
// choosing. It answers GET with the file (nothing outside the folder) and sends the headers that
// make the page cross-origin isolated, so that performance.now() is precise. It records the path
// of every request.
class StaticServer : public QTcpServer
{
public:
    explicit StaticServer(const QString &folder);

    // http://127.0.0.1:<port>
    QString origin() const;
    // A Content-Security-Policy header on every answer, as a server may add to the page's own.
    void setPolicy(const QByteArray &policy) { m_policy = policy; }
    QStringList requests() const { return m_requests; }

private:
    void answer(QTcpSocket *socket);

    QDir m_folder;
    QStringList m_requests;
    QByteArray m_policy;
};
