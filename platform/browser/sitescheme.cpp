// SPDX-License-Identifier: GPL-3.0-or-later
#include "sitescheme.h"

#include "siteaddress.h"

#include <QFile>
#include <QUrl>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

using namespace Qt::StringLiterals;

// Built from the same constants that registerScheme reads directly.
const QByteArray SiteSchemeHandler::scheme = QByteArray(SiteAddress::scheme);
const QString SiteSchemeHandler::host = QString::fromLatin1(SiteAddress::host);

namespace {
// The subfolder of the site that holds the Traditional pages.
const QString kTraditionalFolder = u"zh-TW"_s;
}

void SiteSchemeHandler::registerScheme()
{
    // Runs as the module is loaded, maybe before this file's own constants are made.
    QWebEngineUrlScheme site{QByteArray(SiteAddress::scheme)};
    site.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // A secure origin of its own, as an https site would be; other sites cannot reach into it.
    site.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(site);
}

SiteSchemeHandler::SiteSchemeHandler(const QString& siteDir, const QString& acceptLanguage,
                                     QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), m_site(siteDir)
{
    // Otherwise m_variant stays null, its filePath gives nothing, and every request falls through
    // to m_site.
    if (prefersTraditional(acceptLanguage))
        m_variant = ServedFolder(siteDir + u'/' + kTraditionalFolder);
}

bool SiteSchemeHandler::prefersTraditional(const QString& acceptLanguage)
{
    // Only the first language counts: "zh-HK;q=0.9, en" gives "zh-HK", so parts are "zh" and "hk"
    // and the answer is true; a bare "zh" has one part and gives false.
    const QString first = acceptLanguage.section(u',', 0, 0).section(u';', 0, 0).trimmed();
    const QStringList parts = first.toLower().split(u'-');
    if (parts.size() < 2 || parts[0] != "zh"_L1)
        return false;
    static const QStringList traditional = {u"tw"_s, u"hk"_s, u"mo"_s, u"hant"_s};
    return traditional.contains(parts[1]);
}

QByteArray SiteSchemeHandler::contentType(const QString& fileName)
{
    if (fileName.endsWith(".php"_L1, Qt::CaseInsensitive))
        return "text/html";
    return ServedFolder::mimeType(fileName);
}

void SiteSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    const QUrl url = job->requestUrl();
    // Only GET requests to the site's own host are answered.
    if (url.host() != host || job->requestMethod() != "GET") {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    // The path stays percent-encoded so that ServedFolder decodes and checks each segment itself;
    // mid(1) drops the leading slash, so "/a%20b/c.php" becomes "a%20b/c.php", and the bare root
    // becomes empty and is refused.
    const QByteArray path = url.path(QUrl::FullyEncoded).toLatin1().mid(1);
    // The Traditional folder is tried first, path for path; a file missing there comes from the
    // main folder.
    std::optional<QString> file = m_variant.filePath(path);
    if (!file)
        file = m_site.filePath(path);
    if (!file) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    // The job owns the file, so it is deleted with the job even when opening fails.
    auto* content = new QFile(*file, job);
    if (!content->open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::RequestFailed);
        return;
    }
    job->reply(contentType(*file), content);
}
