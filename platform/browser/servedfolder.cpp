// SPDX-License-Identifier: GPL-3.0-or-later
#include "servedfolder.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStringList>
#include <QUrl>

using namespace Qt::StringLiterals;

// canonicalFilePath resolves symlinks and is empty for a missing root, which leaves the folder
// null.
ServedFolder::ServedFolder(const QString& root) : m_root(QFileInfo(root).canonicalFilePath()) {}

std::optional<QStringList> ServedFolder::safeSegments(const QByteArray& encodedPath)
{
    // Empty segments are refused too, so "a//b" and a trailing slash fail like a leading one.
    if (encodedPath.isEmpty() || encodedPath.startsWith('/'))
        return std::nullopt;
    QStringList segments;
    for (const QByteArray& raw : encodedPath.split('/')) {
        // A slash or backslash hidden in an encoding would split differently once decoded.
        const QString segment = QUrl::fromPercentEncoding(raw);
        // Segments are checked after decoding: "%2e%2e" becomes ".." and "a%2Fb" becomes "a/b",
        // and both are refused.
        if (segment.isEmpty() || segment == "."_L1 || segment == ".."_L1 ||
            segment.contains(u'/') || segment.contains(u'\\') || segment.contains(QChar(0)))
            return std::nullopt;
        segments << segment;
    }
    return segments;
}

std::optional<QString> ServedFolder::filePath(const QByteArray& encodedPath) const
{
    if (isNull())
        return std::nullopt;
    const auto segments = safeSegments(encodedPath);
    if (!segments)
        return std::nullopt;
    // The trailing slash keeps a root "/srv/site" from accepting "/srv/site-other/x", and the root
    // itself from being served.
    const QString prefix = m_root.endsWith(u'/') ? m_root : m_root + u'/';
    const QFileInfo info(prefix + segments->join(u'/'));
    const QString real = info.canonicalFilePath(); // empty when it does not exist
    // The test runs on the path with symlinks resolved, so a link leading out of the root is
    // refused even when its name looks inside.
    if (real.isEmpty() || !info.isFile() || !real.startsWith(prefix))
        return std::nullopt;
    return real;
}

QByteArray ServedFolder::mimeType(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == "wasm"_L1)
        return "application/wasm";
    if (suffix == "js"_L1)
        return "text/javascript";
    if (suffix == "html"_L1)
        return "text/html";
    if (suffix == "swf"_L1)
        return "application/x-shockwave-flash";
    // The listed suffixes get fixed types; any other type is guessed from the extension alone,
    // without reading the file.
    return QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension).name().toUtf8();
}
