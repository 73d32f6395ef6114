// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/browser/servedfolder.h"

#include <QByteArray>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

class QNetworkAccessManager;

// Serves the Flash player's page, its runtime files and the current movie's folder under one
// URL scheme, so the page never needs file:// access. A remote movie's folder is fetched by us.
class PlayerSchemeHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT
public:
    static const QByteArray scheme;
    static const QString host;

    // Call before the engine starts.
    static void registerScheme();

    // filesDir holds the page and the runtime; nothing else of it is served.
    explicit PlayerSchemeHandler(const QString& filesDir, QObject* parent = nullptr);

    // The address of a page file, e.g. "player.html".
    static QUrl pageUrl(const QString& file);

    // Make a local file the current movie; its folder becomes servable. Returns its address.
    QUrl setLocalMovie(const QString& filePath);
    // Make an already fetched remote movie current; files beside it are fetched on demand.
    QUrl setRemoteMovie(const QUrl& url, const QByteArray& content);
    void clearMovie();
    // Tells the current movie from earlier ones in the page's reports.
    QString generation() const { return QString::number(m_generation); }

    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    QUrl movieUrl(const QString& fileName) const;
    void serveFile(QWebEngineUrlRequestJob* job, const std::optional<QString>& filePath);
    void serveMovieFolder(QWebEngineUrlRequestJob* job, const QByteArray& relative);
    void serveRemote(QWebEngineUrlRequestJob* job, const QUrl& url, const QString& fileName);
    QByteArray movieState() const;

    ServedFolder m_files;
    quint64 m_generation = 0; // changes with every movie, so stale requests are refused
    QUrl m_movieUrl;
    ServedFolder m_localFolder;
    QUrl m_remoteFolder;
    QString m_remoteName;
    QByteArray m_remoteContent;
    QNetworkAccessManager* m_network;
};
