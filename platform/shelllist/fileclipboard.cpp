// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileclipboard.h"

#include <QMimeData>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

const QString uriListFormat = u"text/uri-list"_s;
const QString gnomeFormat = u"x-special/gnome-copied-files"_s;
const QString kdeCutFormat = u"application/x-kde-cutselection"_s;

// The URIs of a list, one a line; "#" starts a comment (RFC 2483).
QList<QByteArray> uriLines(const QByteArray& list)
{
    QList<QByteArray> uris;
    for (const QByteArray& line : list.split('\n')) {
        const QByteArray uri = line.trimmed();
        if (!uri.isEmpty() && !uri.startsWith('#'))
            uris << uri;
    }
    return uris;
}

} // namespace

// Every format is written at once so that any receiving file manager finds one it reads. The URI
// list ends lines with CRLF, the GNOME list puts plain newlines after its verb.
QMimeData* FileClipboard::encode(const QList<NativePath>& paths, bool cut)
{
    auto* data = new QMimeData;
    QByteArray uris;
    QByteArray gnome = cut ? "cut" : "copy";
    for (const NativePath& path : paths) {
        const QByteArray url = path.url().toEncoded();
        uris += url + "\r\n";
        gnome += '\n' + url;
    }
    data->setData(uriListFormat, uris);
    // The plain-text form holds the shown paths, one per line, for pasting into text fields.
    data->setText(displayPaths(paths).join(u'\n'));
    data->setData(gnomeFormat, gnome);
    data->setData(kdeCutFormat, cut ? "1" : "0");
    return data;
}

FileClipboard::Files FileClipboard::decode(const QMimeData* data)
{
    Files files;
    if (!data)
        return files;
    QList<QByteArray> uris;
    if (data->hasFormat(gnomeFormat)) {
        const QList<QByteArray> lines = data->data(gnomeFormat).split('\n');
        files.cut = !lines.isEmpty() && lines.first().trimmed() == "cut";
        uris = uriLines(lines.mid(1).join('\n'));
    } else if (data->hasFormat(uriListFormat)) {
        uris = uriLines(data->data(uriListFormat));
        // Here a cut is known only from the KDE mark being "1"; any other value means copy.
        files.cut = data->data(kdeCutFormat).trimmed() == "1";
    }
    for (const QByteArray& uri : uris) {
        // URIs that do not map to a local path come out empty and are dropped.
        const NativePath path = NativePath::fromUrl(QUrl::fromEncoded(uri));
        if (!path.isEmpty())
            files.paths << path;
    }
    return files;
}
