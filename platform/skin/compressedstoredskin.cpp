// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressedstoredskin.h"

#include <QFile>
#include <stdexcept>

using namespace Qt::StringLiterals;

// Both special members do nothing beyond the QObject parent, so the skin holds no state of its
// own.
CompressedStoredSkin::CompressedStoredSkin(QObject* parent) : QObject(parent) {}
CompressedStoredSkin::~CompressedStoredSkin() = default;

QString CompressedStoredSkin::fileName() const
{
    return u"skin.ini"_s;
}

QString CompressedStoredSkin::styleSheet() const
{
    // The sheet is read from the Qt resource tree under the folder that fileName() names, the same
    // root the caption's icons load from.
    QFile file(u":/"_s + fileName() + u"/skin.qss"_s);
    // A missing resource throws instead of returning an empty sheet, so a window is never left
    // silently unskinned.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("The skin \"skin.ini\" is missing from the program");
    return QString::fromUtf8(file.readAll());
}
