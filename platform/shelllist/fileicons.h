// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QIcon>
#include <QMimeDatabase>

class FolderEntry;
class QFileInfo;

// File-type icons from the desktop's icon theme, looked up by MIME type as file managers do,
// with a link emblem over links. Without a desktop theme, Adwaita is used.
class FileIcons
{
public:
    FileIcons();

    QIcon icon(const FolderEntry& entry);
    QIcon icon(const QFileInfo& info);
    // The icon-theme name for the item: specific type, else its generic type.
    QString iconName(const FolderEntry& entry) const;
    QString iconName(const QFileInfo& info) const;

    // Picks Adwaita when the platform gives no theme of its own (no desktop running).
    static void ensureTheme();

private:
    QIcon withLinkEmblem(const QIcon& base) const;
    QString typeIconName(const QString& name, bool executable) const;

    QMimeDatabase m_mimes;
    QHash<QString, QIcon> m_cache;
    mutable QHash<QString, QString> m_names; // icon name by type key
};
