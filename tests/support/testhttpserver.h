// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>
#include <QTcpServer>

// A web server on 127.0.0.1 that answers every request with a small page naming its path,
// and remembers the paths it was asked for.
class TestHttpServer : public QObject
{
    Q_OBJECT
public:
    explicit TestHttpServer(QObject* parent = nullptr);

    QString address() const; // "http://127.0.0.1:<port>", no trailing slash
    QStringList requestedPaths() const { return m_paths; }

    // Pages are served with this body; "%1" is replaced by the requested path.
    void setBody(const QByteArray& html) { m_body = html; }

private:
    void serve();

    QTcpServer m_server;
    QStringList m_paths;
    QByteArray m_body;
};
