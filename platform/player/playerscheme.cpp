// SPDX-License-Identifier: GPL-3.0-or-later
#include "playerscheme.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

using namespace Qt::StringLiterals;

namespace {
constexpr char kScheme[] = "lumetra-player";
}

const QByteArray PlayerSchemeHandler::scheme = QByteArray(kScheme);
const QString PlayerSchemeHandler::host = QStringLiteral("player");

void PlayerSchemeHandler::registerScheme()
{
    // Runs as the module is loaded, maybe before this file's own constants are made.
    QWebEngineUrlScheme player{QByteArray(kScheme)};
    player.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    player.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(player);
}

namespace {
// The cap on a remote fetch's received bytes (512 MiB); serveRemote aborts a download that goes
// past it.
constexpr qint64 kMaxRemoteBytes = 512LL * 1024 * 1024;
constexpr int kRemoteTimeoutMs = 30000;
const QByteArray kMoviePrefix = QByteArrayLiteral("/movie/");

// Replies once the job is still alive; the page may have gone meanwhile.
void replyWith(QWebEngineUrlRequestJob* job, const QByteArray& mime, const QByteArray& content)
{
    // Parented to the job, so the buffer goes when the job does.
    auto* buffer = new QBuffer(job);
    buffer->setData(content);
    buffer->open(QIODevice::ReadOnly);
    job->reply(mime, buffer);
}
} // namespace

PlayerSchemeHandler::PlayerSchemeHandler(const QString& filesDir, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), m_files(filesDir),
      m_network(new QNetworkAccessManager(this))
{
    // Applies to every fetch made through m_network; a transfer that stalls ends in an error,
    // which serveRemote answers with UrlNotFound.
    m_network->setTransferTimeout(kRemoteTimeoutMs);
}

QUrl PlayerSchemeHandler::pageUrl(const QString& file)
{
    QUrl url;
    url.setScheme(QString::fromLatin1(scheme));
    url.setHost(host);
    url.setPath(u'/' + file);
    return url;
}

QUrl PlayerSchemeHandler::movieUrl(const QString& fileName) const
{
    QUrl url = pageUrl({});
    // For example, generation 3 and "lesson.swf" give "/movie/3/lesson.swf".
    url.setPath(QString::fromLatin1(kMoviePrefix) + QString::number(m_generation) + u'/' +
                fileName);
    return url;
}

QUrl PlayerSchemeHandler::setLocalMovie(const QString& filePath)
{
    // The generation moves on first, so every address handed out for an earlier movie is refused
    // from now on.
    clearMovie();
    const QFileInfo info(filePath);
    m_localFolder = ServedFolder(info.absolutePath());
    m_movieUrl = movieUrl(info.fileName());
    return m_movieUrl;
}

QUrl PlayerSchemeHandler::setRemoteMovie(const QUrl& url, const QByteArray& content)
{
    clearMovie();
    m_remoteFolder = url.adjusted(QUrl::RemoveFilename | QUrl::RemoveQuery | QUrl::RemoveFragment);
    m_remoteName = url.fileName();
    m_remoteContent = content;
    m_movieUrl = movieUrl(m_remoteName);
    return m_movieUrl;
}

void PlayerSchemeHandler::clearMovie()
{
    // Raised even when no movie was set, so each call leaves all earlier movie addresses stale.
    ++m_generation;
    m_movieUrl.clear();
    m_localFolder = {};
    m_remoteFolder.clear();
    m_remoteName.clear();
    m_remoteContent.clear();
}

QByteArray PlayerSchemeHandler::movieState() const
{
    QJsonObject state;
    // Sent as a string, so a 64-bit count is not rounded by JSON's double-precision numbers.
    state.insert("generation"_L1, QString::number(m_generation));
    // Null when no movie is set, so the page can tell "no movie" from an address.
    state.insert("movie"_L1, m_movieUrl.isEmpty()
                                 ? QJsonValue()
                                 : QJsonValue(m_movieUrl.toString(QUrl::FullyEncoded)));
    return QJsonDocument(state).toJson(QJsonDocument::Compact);
}

void PlayerSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    const QUrl url = job->requestUrl();
    // Anything but a GET to the player host is refused, such as a POST or another host under this
    // scheme.
    if (url.host() != host || job->requestMethod() != "GET") {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const QByteArray path = url.path(QUrl::FullyEncoded).toLatin1();
    if (path == "/movie.json") {
        replyWith(job, "application/json", movieState());
    } else if (path.startsWith(kMoviePrefix)) {
        // For example, "/movie/3/sub/a.jpg" leaves "3/sub/a.jpg": the slash is at 1, the
        // generation is "3" and the relative path is "sub/a.jpg".
        const QByteArray rest = path.mid(kMoviePrefix.size());
        const qsizetype slash = rest.indexOf('/');
        // A missing slash or an old generation, such as a request left over from the last movie,
        // is refused.
        if (slash < 0 || rest.left(slash) != QByteArray::number(m_generation))
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
        else
            serveMovieFolder(job, rest.mid(slash + 1));
    } else {
        // Every other path is looked up among the page files without its leading '/'. No value
        // comes back for what is not served.
        serveFile(job, m_files.filePath(path.mid(1)));
    }
}

void PlayerSchemeHandler::serveFile(QWebEngineUrlRequestJob* job,
                                    const std::optional<QString>& filePath)
{
    if (!filePath) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    // Parented to the job, so the file is closed and deleted with it, on the failure path too.
    auto* file = new QFile(*filePath, job);
    if (!file->open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::RequestFailed);
        return;
    }
    job->reply(ServedFolder::mimeType(*filePath), file);
}

void PlayerSchemeHandler::serveMovieFolder(QWebEngineUrlRequestJob* job, const QByteArray& relative)
{
    // Set only by setLocalMovie: a local movie's folder is read from disk, and the remote fields
    // below are left unused.
    if (!m_localFolder.isNull()) {
        serveFile(job, m_localFolder.filePath(relative));
        return;
    }
    const auto segments = ServedFolder::safeSegments(relative);
    if (m_remoteFolder.isEmpty() || !segments) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const QString fileName = segments->constLast();
    // Only the top-level file named like the movie is answered from the stored bytes; "sub/b.swf"
    // is fetched instead.
    if (segments->size() == 1 && fileName == m_remoteName) {
        replyWith(job, ServedFolder::mimeType(fileName), m_remoteContent);
        return;
    }
    QUrl remote = m_remoteFolder;
    // The folder path ends in '/', so "/a/" and "img/b.png" give "/a/img/b.png". The query and
    // fragment were stripped in setRemoteMovie.
    remote.setPath(m_remoteFolder.path() + segments->join(u'/'));
    serveRemote(job, remote, fileName);
}

void PlayerSchemeHandler::serveRemote(QWebEngineUrlRequestJob* job, const QUrl& url,
                                      const QString& fileName)
{
    QNetworkReply* reply = m_network->get(QNetworkRequest(url));
    // Tracks the job without owning it; it turns null if the page drops the job before the
    // download ends.
    const QPointer<QWebEngineUrlRequestJob> alive(job);
    // A dropped job aborts its download. The abort still emits finished, so the reply is deleted.
    connect(job, &QObject::destroyed, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kMaxRemoteBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [reply, alive, fileName] {
        reply->deleteLater();
        // The job may have been destroyed while the download ran; the reply is deleted above
        // either way.
        if (!alive)
            return;
        // An error, a timeout or the size abort is reported to the page as not found.
        if (reply->error() != QNetworkReply::NoError)
            alive->fail(QWebEngineUrlRequestJob::UrlNotFound);
        else
            replyWith(alive, ServedFolder::mimeType(fileName), reply->readAll());
    });
}
