// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>

// Where a movie address from the course data points, and which engine plays it.
class MovieAddress
{
public:
    enum class Kind { Flash, Video };

    // Relative addresses are files below baseDir (backslashes count as '/'); http(s) and file
    // addresses are used as they stand; any other text, "javascript:..." included, is a file name.
    MovieAddress(const QString& address, const QString& baseDir);

    QString text() const { return m_text; }
    QUrl url() const { return m_url; }
    bool isLocal() const { return m_url.isLocalFile(); }
    bool isEmpty() const { return m_text.trimmed().isEmpty(); }
    Kind kind() const;

    // Whether bytes start like a Flash movie (plain, zlib or LZMA compressed).
    static bool looksLikeFlash(const QByteArray& head);

private:
    QString m_text;
    QUrl m_url;
};
