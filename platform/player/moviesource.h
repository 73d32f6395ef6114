// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QUrl>

// Where a movie address from the course data points, looked at once: a local file is examined
// without ever blocking (FIFOs, devices and folders are refused by name) and its first bytes are
// kept, so the engines choose and check the movie without opening it again.
class MovieSource
{
    Q_DECLARE_TR_FUNCTIONS(MovieSource)

public:
    // Relative addresses are files below baseDir (backslashes count as '/'); http(s) and file
    // addresses are used as they stand; an address of any other scheme ("av://", "javascript:")
    // is refused, and any other text is a file name.
    MovieSource(const QString& address, const QString& baseDir);

    QString text() const { return m_text; }
    QUrl url() const { return m_url; }
    bool isLocal() const { return m_url.isLocalFile(); }
    // An http(s) address.
    bool isRemote() const { return m_remote; }
    bool isEmpty() const { return m_text.trimmed().isEmpty(); }
    // Why the address cannot be a movie (another scheme; a local file missing, a folder, a
    // device, a playlist...); empty when it can.
    QString problem() const { return m_problem; }
    // The first bytes of a local file; empty for remote addresses and unusable files.
    QByteArray head() const { return m_head; }
    // Named like a Flash movie or, for a local file, starting like one.
    bool isFlash() const;

    // Whether an address or path is named like a Flash movie; it need not exist.
    static bool namesFlash(QStringView address);
    // Whether bytes start like a Flash movie (plain, zlib or LZMA compressed).
    static bool looksLikeFlash(const QByteArray& head);

private:
    void examineLocalFile();

    QString m_text;
    QUrl m_url;
    QString m_problem;
    QByteArray m_head;
    bool m_remote = false;
};
