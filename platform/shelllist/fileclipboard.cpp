// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileclipboard.h"

#include <QMimeData>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

const QString gnomeFormat = u"x-special/gnome-copied-files"_s;
const QString kdeCutFormat = u"application/x-kde-cutselection"_s;

} // namespace

QMimeData* FileClipboard::encode(const QStringList& paths, bool cut)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    QByteArray gnome = cut ? "cut" : "copy";
    for (const QString& path : paths) {
        const QUrl url = QUrl::fromLocalFile(path);
        urls << url;
        gnome += '\n' + url.toEncoded();
    }
    data->setUrls(urls);
    data->setText(paths.join(u'\n'));
    data->setData(gnomeFormat, gnome);
    data->setData(kdeCutFormat, cut ? "1" : "0");
    return data;
}

FileClipboard::Files FileClipboard::decode(const QMimeData* data)
{
    Files files;
    if (!data)
        return files;
    QList<QUrl> urls;
    if (data->hasFormat(gnomeFormat)) {
        const QList<QByteArray> lines = data->data(gnomeFormat).split('\n');
        files.cut = !lines.isEmpty() && lines.first().trimmed() == "cut";
        for (qsizetype i = 1; i < lines.size(); ++i) {
            if (!lines[i].trimmed().isEmpty())
                urls << QUrl::fromEncoded(lines[i].trimmed());
        }
    } else {
        urls = data->urls();
        files.cut = data->data(kdeCutFormat).trimmed() == "1";
    }
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            files.paths << url.toLocalFile();
    }
    return files;
}
