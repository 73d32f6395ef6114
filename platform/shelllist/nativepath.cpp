// SPDX-License-Identifier: GPL-3.0-or-later
#include "nativepath.h"

#include "base/codepage.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

NativePath NativePath::fromString(const QString& path)
{
    // The bytes Qt's own file calls would pass to the system for this string.
    return NativePath(QFile::encodeName(path));
}

QList<NativePath> NativePath::fromStrings(const QStringList& paths)
{
    QList<NativePath> result;
    result.reserve(paths.size());
    for (const QString& path : paths)
        result << fromString(path);
    return result;
}

NativePath NativePath::fromUrl(const QUrl& url)
{
    // A URL with a host, such as a file on another machine, has no local path.
    if (!url.isLocalFile() || !url.host().isEmpty())
        return {};
    // The fully encoded form keeps bytes that are not UTF-8 as they came.
    return NativePath(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

QByteArray NativePath::nameBytes() const
{
    // "a/b" gives "b", "b" gives itself, and a trailing slash gives an empty name.
    const qsizetype slash = m_bytes.lastIndexOf('/');
    return slash < 0 ? m_bytes : m_bytes.mid(slash + 1);
}

QByteArray NativePath::nameView() const
{
    const qsizetype slash = m_bytes.lastIndexOf('/');
    // With no slash, `slash` is -1 and the view spans the whole path. For "/tmp/x", slash 4 gives
    // 1 byte from offset 5.
    return QByteArray::fromRawData(m_bytes.constData() + slash + 1, m_bytes.size() - slash - 1);
}

NativePath NativePath::parent() const
{
    const qsizetype slash = m_bytes.lastIndexOf('/');
    // "a" gives ".", "/a" and "/" give "/", and "a/b" gives "a".
    if (slash < 0)
        return NativePath(".");
    return NativePath(slash == 0 ? QByteArray("/") : m_bytes.left(slash));
}

NativePath NativePath::child(const QByteArray& name) const
{
    // One allocation: a listing makes a path for every entry.
    QByteArray path;
    path.reserve(m_bytes.size() + 1 + name.size());
    path.append(m_bytes);
    // Keeps "/" plus "x" from becoming "//x".
    if (!m_bytes.endsWith('/'))
        path.append('/');
    path.append(name);
    return NativePath(std::move(path));
}

NativePath NativePath::cleaned() const
{
    const bool absolute = m_bytes.startsWith('/');
    QList<QByteArray> parts;
    for (const QByteArray& part : m_bytes.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        // ".." drops the part before it unless that is itself "..". At the top of an absolute path
        // it is dropped; a relative one keeps it. "/../a" gives "/a", "../x/.." gives "..", and
        // "/a/./b/../c//" gives "/a/c".
        if (part == ".." && !parts.isEmpty() && parts.last() != "..")
            parts.removeLast();
        else if (part != ".." || !absolute)
            parts << part;
    }
    const QByteArray joined = parts.join('/');
    if (absolute)
        return NativePath('/' + joined);
    // A relative path that cancels out entirely, such as "a/..", becomes ".".
    return NativePath(joined.isEmpty() ? QByteArray(".") : joined);
}

namespace {

// Qt names files in UTF-8 (QFile::encodeName); a name it decodes without error, it also encodes
// back unchanged: the decoder refuses overlong forms, surrogates and truncated sequences, and
// keeps a leading byte-order mark as a character.
std::optional<QString> decodedExactly(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder(bytes);
    // Any invalid sequence sets the error, and the caller then treats the bytes as not UTF-8.
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

bool NativePath::isPlain() const
{
    return decodedExactly(m_bytes).has_value();
}

QString NativePath::displayPath() const
{
    // Otherwise each part is read on its own, so one part that is not UTF-8 does not change how
    // the others read.
    if (const auto text = decodedExactly(m_bytes))
        return *text;
    QStringList parts;
    for (const QByteArray& part : m_bytes.split('/'))
        parts << displayName(part);
    return parts.join(u'/');
}

QString NativePath::path() const
{
    return QFile::decodeName(m_bytes);
}

QUrl NativePath::url() const
{
    // Unreserved bytes and "/" stay as they are; a space becomes %20, and each byte of a non-UTF-8
    // name gets its own %XX.
    return QUrl::fromEncoded("file://" + m_bytes.toPercentEncoding("/"), QUrl::StrictMode);
}

QString NativePath::displayName(const QByteArray& name)
{
    // Pure ASCII reads the same in Latin-1 and UTF-8, without the decoder.
    if (std::all_of(name.begin(), name.end(), [](char c) { return uchar(c) < 0x80; }))
        return QString::fromLatin1(name);
    if (const auto text = decodedExactly(name))
        return *text;
    const std::string gb = Gb18030ToUtf8(std::string_view(name.constData(), size_t(name.size())));
    // The GB18030 reading counts only if it contains no replacement character, here in its UTF-8
    // bytes.
    if (gb.find("\xEF\xBF\xBD") == std::string::npos)
        return QString::fromStdString(gb);
    // Neither reading is whole: UTF-8 with replacement characters.
    return QString::fromUtf8(name);
}

QStringList displayPaths(const QList<NativePath>& paths)
{
    QStringList result;
    result.reserve(paths.size());
    for (const NativePath& path : paths)
        result << path.displayPath();
    return result;
}
