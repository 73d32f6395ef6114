// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>
#include <QTcpServer>

// A web server on 127.0.0.1 that answers every request with a small page naming its path,
// and remembers the paths it was asked for and the headers of the last request.
class TestHttpServer : public QObject
{
    Q_OBJECT
public:
    explicit TestHttpServer(QObject* parent = nullptr);

    QString address() const; // "http://127.0.0.1:<port>", no trailing slash
    QStringList requestedPaths() const { return m_paths; }
    // A header of the last request, by name in any case; empty when it had none.
    QByteArray header(const QByteArray& name) const;

    // Pages are served with this body; "%1" is replaced by the requested path.
    void setBody(const QByteArray& html) { m_body = html; }

private:
    void serve();

    QTcpServer m_server;
    QStringList m_paths;
    QList<std::pair<QByteArray, QByteArray>> m_headers;
    QByteArray m_body;
};
