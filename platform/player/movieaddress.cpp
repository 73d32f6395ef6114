// SPDX-License-Identifier: GPL-3.0-or-later
#include "movieaddress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

MovieAddress::MovieAddress(const QString& address, const QString& baseDir) : m_text(address)
{
    const QString lower = address.toLower();
    if (lower.startsWith("http://"_L1) || lower.startsWith("https://"_L1) ||
        lower.startsWith("file:"_L1)) {
        m_url = QUrl(address);
        return;
    }
    QString path = address;
    path.replace(u'\\', u'/');
    // Backslashes are turned into slashes before the absolute check. For example, "clips\\a.swf"
    // with baseDir "/course" becomes "/course/clips/a.swf".
    if (!QDir::isAbsolutePath(path)) {
        QString base = baseDir;
        base.replace(u'\\', u'/');
        // An empty baseDir leaves the relative path as it is.
        if (!base.isEmpty() && !base.endsWith(u'/'))
            base += u'/';
        path = base + path;
    }
    m_url = QUrl::fromLocalFile(QDir::cleanPath(path));
}

bool MovieAddress::looksLikeFlash(const QByteArray& head)
{
    return head.size() >= 3 && (head.startsWith("FWS") || head.startsWith("CWS") ||
                                head.startsWith("ZWS"));
}

MovieAddress::Kind MovieAddress::kind() const
{
    // The name is checked first and needs no file. Only a local file is opened, and only its first
    // three bytes are read. A remote address without ".swf", or a file that cannot be read, counts
    // as Video.
    if (m_url.path().endsWith(".swf"_L1, Qt::CaseInsensitive))
        return Kind::Flash;
    if (isLocal()) {
        QFile file(m_url.toLocalFile());
        if (file.open(QIODevice::ReadOnly) && looksLikeFlash(file.read(3)))
            return Kind::Flash;
    }
    return Kind::Video;
}
