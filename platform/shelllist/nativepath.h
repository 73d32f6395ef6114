// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHashFunctions>
#include <QList>
#include <QString>

class QUrl;

// A file's path as the file system spells it, byte for byte, with the name shown for it. A
// QString path cannot name a file whose name is not valid UTF-8 (archives made on Chinese
// Windows carry code page 936 names): Qt's conversion changes such bytes, and the changed path
// may name another file. Whatever acts on a listed file takes its path from here.
class NativePath
{
public:
    NativePath() = default;
    explicit NativePath(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    // The path Qt itself would use for the string.
    static NativePath fromString(const QString& path);
    static QList<NativePath> fromStrings(const QStringList& paths);
    // A local file URL's path with its percent-encoded bytes restored; empty for anything else.
    static NativePath fromUrl(const QUrl& url);

    bool isEmpty() const { return m_bytes.isEmpty(); }
    const QByteArray& bytes() const { return m_bytes; }
    const char* c_str() const { return m_bytes.constData(); }
    // The last part of the path.
    QByteArray nameBytes() const;
    // The same without a copy: it shares the path's bytes and lives no longer than the path.
    QByteArray nameView() const;
    // The folder that holds the item ("/" for items at the top; "/" is its own parent).
    NativePath parent() const;
    NativePath child(const QByteArray& name) const;
    // Without "." parts, ".." resolved against what precedes it, and no doubled or trailing "/".
    NativePath cleaned() const;

    // True when the string path names exactly these bytes.
    bool isPlain() const;
    // The name and the path as the learner sees them.
    QString fileName() const { return displayName(nameBytes()); }
    QString displayPath() const;
    // Exact only when isPlain().
    QString path() const;
    // "file://" with every byte outside the unreserved set percent-encoded, as file managers
    // exchange names that are not UTF-8.
    QUrl url() const;

    // UTF-8 when the bytes are UTF-8, else their GB18030 (code page 936) reading when every byte
    // decodes so, else UTF-8 with U+FFFD for the undecodable bytes.
    static QString displayName(const QByteArray& name);

    friend bool operator==(const NativePath& a, const NativePath& b)
    {
        return a.m_bytes == b.m_bytes;
    }
    friend bool operator!=(const NativePath& a, const NativePath& b) { return !(a == b); }
    friend size_t qHash(const NativePath& p, size_t seed = 0) { return qHash(p.m_bytes, seed); }

private:
    QByteArray m_bytes;
};

QStringList displayPaths(const QList<NativePath>& paths);
