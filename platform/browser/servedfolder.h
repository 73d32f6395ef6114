// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

class QByteArray;

// A folder whose files may be handed out by one of the program's URL schemes. Only regular files
// that really lie inside it are found: no "..", no encoded or backward slashes, no symlinks leading
// out.
class ServedFolder
{
public:
    ServedFolder() = default;
    explicit ServedFolder(const QString& root);

    bool isNull() const { return m_root.isEmpty(); }
    QString root() const { return m_root; }

    // The file for a percent-encoded path relative to the folder, or nothing when it is refused.
    std::optional<QString> filePath(const QByteArray& encodedPath) const;

    // The path segments of an encoded relative path, or nothing when one of them is unsafe.
    static std::optional<QStringList> safeSegments(const QByteArray& encodedPath);
    // The content type a page is told for a served file, by its suffix.
    static QByteArray mimeType(const QString& fileName);

private:
    QString m_root; // canonical
};
