// SPDX-License-Identifier: GPL-3.0-or-later
#include "testhttpserver.h"

#include <QTcpSocket>

using namespace Qt::StringLiterals;

TestHttpServer::TestHttpServer(QObject* parent)
    : QObject(parent), m_body("<html><body><h1>%1</h1></body></html>")
{
    // Listening without a port lets the system choose a free one; address() reads it back from
    // serverPort().
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, &TestHttpServer::serve);
}

QString TestHttpServer::address() const
{
    return u"http://127.0.0.1:%1"_s.arg(m_server.serverPort());
}

QByteArray TestHttpServer::header(const QByteArray& name) const
{
    // Linear, case-insensitive search; when a header is repeated, the first occurrence wins.
    for (const auto& [key, value] : m_headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

void TestHttpServer::serve()
{
    // Takes every pending connection, because one newConnection signal can stand for several.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // readyRead may fire with only part of the request. The "answered" property keeps each
        // socket to a single reply even if more data arrives later.
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // The answer waits for the whole head of the request: line and headers.
            if (socket->property("answered").toBool() ||
                !socket->peek(socket->bytesAvailable()).contains("\r\n\r\n"))
                return;
            // Splits a request line such as "GET /a HTTP/1.1" on spaces; value(1) gives an empty
            // path when the line has no second part.
            const QList<QByteArray> request = socket->readLine().split(' ');
            const QString path = QString::fromUtf8(request.value(1));
            m_paths << path;
            // Cleared on every request, so header() only ever reports the most recent one.
            m_headers.clear();
            // Reads header lines up to the blank line that ends the head. Lines without a colon,
            // or starting with one, are skipped.
            for (QByteArray line = socket->readLine().trimmed(); !line.isEmpty();
                 line = socket->readLine().trimmed()) {
                const qsizetype colon = line.indexOf(':');
                if (colon > 0)
                    m_headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
            }
            // Content-Length counts the UTF-8 bytes of the body after "%1" has been replaced by
            // the path.
            const QByteArray body = QString::fromUtf8(m_body).arg(path).toUtf8();
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
                          "Connection: close\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\n\r\n" + body);
            socket->setProperty("answered", true);
            socket->disconnectFromHost();
        });
        // The socket deletes itself once the peer has closed, after the reply sent with
        // Connection: close.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}
