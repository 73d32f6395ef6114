// SPDX-License-Identifier: GPL-3.0-or-later
#include "clipboardfiles.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QUrl>

using namespace Qt::StringLiterals;

const QString gnomeCopiedFiles = u"x-special/gnome-copied-files"_s;
const QString kdeCutSelection = u"application/x-kde-cutselection"_s;

void putFileOnClipboard(const QUrl& url, const QString& format, const QString& verb)
{
    // setMimeData hands ownership of data to the clipboard.
    auto* data = new QMimeData;
    if (format == gnomeCopiedFiles) {
        data->setData(format, verb.toUtf8() + '\n' + url.toEncoded());
    } else {
        data->setUrls({url});
        // Other formats get the URL list, plus the verb under `format` only when one is given.
        if (!verb.isEmpty())
            data->setData(format, verb.toUtf8());
    }
    QApplication::clipboard()->setMimeData(data);
}
