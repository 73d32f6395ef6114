// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileicons.h"

#include "folderentry.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// The pixel sizes at which the link emblem is drawn; each gives one pixmap of the combined icon.
constexpr int emblemSizes[] = {16, 24, 32, 48, 64, 96};

// Folders the desktop gives an icon of their own.
QString specialFolderIcon(const QString& path)
{
    // Built once, on first use, from the user's standard folders. A location equal to home is left
    // out, and home is inserted last, so home always maps to user-home.
    static const QHash<QString, QString> icons = [] {
        QHash<QString, QString> h;
        const QString home = QDir::homePath();
        const std::pair<QStandardPaths::StandardLocation, QString> places[] = {
            {QStandardPaths::DesktopLocation, u"user-desktop"_s},
            {QStandardPaths::DocumentsLocation, u"folder-documents"_s},
            {QStandardPaths::DownloadLocation, u"folder-download"_s},
            {QStandardPaths::MusicLocation, u"folder-music"_s},
            {QStandardPaths::PicturesLocation, u"folder-pictures"_s},
            {QStandardPaths::MoviesLocation, u"folder-videos"_s},
        };
        for (const auto& [location, icon] : places) {
            const QString dir = QStandardPaths::writableLocation(location);
            if (!dir.isEmpty() && dir != home)
                h.insert(dir, icon);
        }
        h.insert(home, u"user-home"_s);
        return h;
    }();
    return icons.value(path);
}

} // namespace

FileIcons::FileIcons()
{
    ensureTheme();
}

void FileIcons::ensureTheme()
{
    // A named theme other than hicolor is the platform's own and is kept; only an empty or hicolor
    // theme falls back.
    const QString theme = QIcon::themeName();
    if (!theme.isEmpty() && theme != u"hicolor"_s)
        return;
    QStringList paths = QIcon::themeSearchPaths();
    const QStringList dataDirs =
        QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    // /usr/share is tried after the XDG data folders. Each icons folder that holds an Adwaita
    // index.theme is added once.
    for (const QString& dir : dataDirs + QStringList{u"/usr/share"_s}) {
        const QString icons = dir + u"/icons"_s;
        if (QFileInfo::exists(icons + u"/Adwaita/index.theme"_s) && !paths.contains(icons))
            paths << icons;
    }
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(u"Adwaita"_s);
}

QString FileIcons::iconName(const QFileInfo& info) const
{
    return iconName(FolderEntry::read(NativePath::fromString(info.absoluteFilePath())));
}

QString FileIcons::iconName(const FolderEntry& entry) const
{
    if (entry.isDir()) {
        // Special folders match by exact path string, so a path to the same folder written
        // differently gets the plain folder icon.
        const QString special =
            entry.path().isPlain() ? specialFolderIcon(entry.path().path()) : QString();
        return special.isEmpty() ? u"folder"_s : special;
    }
    // A dangling link gets an unreadable emblem instead of an icon for its target's type.
    if (entry.isSymLink() && !entry.targetExists())
        return u"emblem-unreadable"_s;
    // The type follows from the name's extension (or the whole name when it has none) and, for
    // the fallback only, whether the file is executable: look each kind up once.
    const QString fileName = entry.fileName();
    // The extension starts at the first dot: "a.tar.gz" gives the key "-:*.tar.gz", and ".bashrc"
    // gives the suffix "bashrc". A name without a dot, such as "Makefile", keys on the whole name.
    const qsizetype dot = fileName.indexOf(u'.');
    const QString suffix = dot < 0 ? QString() : fileName.mid(dot + 1);
    const QString key = (entry.isExecutable() ? u"x:"_s : u"-:"_s) +
                        (suffix.isEmpty() ? fileName : u"*."_s + suffix);
    // m_names is mutable so this const method can cache; the MIME lookup runs once per key.
    if (const auto found = m_names.constFind(key); found != m_names.constEnd())
        return *found;
    const QString name = typeIconName(fileName, entry.isExecutable());
    m_names.insert(key, name);
    return name;
}

QString FileIcons::typeIconName(const QString& fileName, bool executable) const
{
    // Matching uses the name only and never reads contents, so listing a folder opens none of its
    // files.
    const QMimeType type = m_mimes.mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    if (QIcon::hasThemeIcon(type.iconName()))
        return type.iconName();
    if (QIcon::hasThemeIcon(type.genericIconName()))
        return type.genericIconName();
    // When the theme has neither name, executables and other files get fixed fallbacks.
    return executable ? u"application-x-executable"_s : u"text-x-generic"_s;
}

QIcon FileIcons::icon(const QFileInfo& info)
{
    return icon(FolderEntry::read(NativePath::fromString(info.absoluteFilePath())));
}

QIcon FileIcons::icon(const FolderEntry& entry)
{
    const QString name = iconName(entry);
    const bool link = entry.isSymLink();
    // Links are cached apart from plain items of the same type, since their icon carries the
    // emblem.
    const QString key = link ? name + u"@link"_s : name;
    auto found = m_cache.constFind(key);
    if (found != m_cache.constEnd())
        return *found;
    // A name missing from the theme falls back to the generic text icon.
    QIcon icon = QIcon::fromTheme(name, QIcon::fromTheme(u"text-x-generic"_s));
    if (link)
        icon = withLinkEmblem(icon);
    m_cache.insert(key, icon);
    return icon;
}

QIcon FileIcons::withLinkEmblem(const QIcon& base) const
{
    const QIcon emblem = QIcon::fromTheme(u"emblem-symbolic-link"_s);
    if (emblem.isNull())
        return base;
    QIcon result;
    for (const int size : emblemSizes) {
        QPixmap pixmap = base.pixmap(size);
        if (pixmap.isNull())
            continue;
        QPainter painter(&pixmap);
        // The emblem is a third of the icon size but never under 8 pixels: 48 gives 16, and 16
        // gives 8.
        const int mark = qMax(8, size / 3);
        const qreal scale = pixmap.devicePixelRatio();
        // The painter works in device-independent pixels, so the width is divided by the pixel
        // ratio to reach the bottom-right corner.
        const int edge = qRound(pixmap.width() / scale);
        painter.drawPixmap(edge - mark, edge - mark, emblem.pixmap(mark));
        painter.end();
        result.addPixmap(pixmap);
    }
    // If no size yielded a pixmap, the base icon is returned unchanged.
    return result.isNull() ? base : result;
}
