// SPDX-License-Identifier: GPL-3.0-or-later
#include "moviesource.h"

#include "base/posixfile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
constexpr qsizetype kHeadBytes = 16;

// What a file that is not a regular one is, in the learner's words.
QString notAMovieFile(mode_t mode)
{
    if (S_ISDIR(mode))
        return MovieSource::tr("This is a folder, not a movie file");
    if (S_ISFIFO(mode))
        return MovieSource::tr("This is a pipe, not a movie file");
    if (S_ISSOCK(mode))
        return MovieSource::tr("This is a socket, not a movie file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return MovieSource::tr("This is a device, not a movie file");
    return MovieSource::tr("This is not a regular file");
}

QString openError(int error)
{
    if (error == ENOENT || error == ENOTDIR)
        return MovieSource::tr("File not found");
    return MovieSource::tr("The file cannot be opened: %1")
        .arg(QString::fromStdString(SystemErrorText(error)));
}

// The scheme an address starts with ("av" of "av://lavfi:sine"); none for a path, and none for a
// drive letter ("C:\\movies").
QString schemeOf(const QString& address)
{
    static const QRegularExpression scheme(u"^([A-Za-z][A-Za-z0-9+.-]+):"_s);
    return scheme.match(address).captured(1).toLower();
}

// Playlists and edit lists name other files or addresses to play: a lesson names its movie.
bool looksLikePlaylist(QByteArray head)
{
    if (head.startsWith("\xef\xbb\xbf"))
        head.remove(0, 3);
    head = head.trimmed().toLower();
    return head.startsWith("#extm3u") || head.startsWith("[playlist]") ||
           head.startsWith("# mpv edl") || head.startsWith("<asx") || head.startsWith("#extinf");
}
} // namespace

MovieSource::MovieSource(const QString& address, const QString& baseDir) : m_text(address)
{
    const QString scheme = schemeOf(address);
    if (scheme == "http"_L1 || scheme == "https"_L1 || scheme == "file"_L1) {
        m_url = QUrl(address);
        m_remote = scheme != "file"_L1;
    } else if (!scheme.isEmpty()) {
        // mpv and the web engine know many more (av://, lavfi://, edl://, fd://, memory://,
        // javascript:...), each a way to read or run something other than a movie file.
        m_problem = tr("Only movie files and http(s) addresses can be played, not \"%1:\" "
                       "addresses")
                        .arg(scheme);
        return;
    } else {
        QString path = address;
        path.replace(u'\\', u'/');
        if (!QDir::isAbsolutePath(path)) {
            QString base = baseDir;
            base.replace(u'\\', u'/');
            if (!base.isEmpty() && !base.endsWith(u'/'))
                base += u'/';
            path = base + path;
        }
        m_url = QUrl::fromLocalFile(QDir::cleanPath(path));
    }
    if (isEmpty())
        m_problem = tr("The lesson names no movie");
    else if (isLocal())
        examineLocalFile();
}

void MovieSource::examineLocalFile()
{
    const QByteArray path = QFile::encodeName(m_url.toLocalFile());
    // Only a regular file is ever opened: opening a FIFO waits for a writer, and opening some
    // devices does something (a tape rewinds). The second look catches a file swapped meanwhile.
    struct stat info
    {
    };
    if (::stat(path.constData(), &info) != 0) {
        m_problem = openError(errno);
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        m_problem = notAMovieFile(info.st_mode);
        return;
    }
    const RegularFile opened = OpenRegularFile(AT_FDCWD, path.constData(), O_RDONLY);
    if (opened.error != 0) {
        m_problem = openError(opened.error);
        return;
    }
    if (!opened.file.isValid()) {
        m_problem = notAMovieFile(opened.info.st_mode);
        return;
    }
    m_head.resize(kHeadBytes);
    const ssize_t got = ::read(opened.file.get(), m_head.data(), kHeadBytes);
    if (got < 0) {
        m_problem = openError(errno);
        m_head.clear();
        return;
    }
    m_head.truncate(got);
    if (looksLikePlaylist(m_head)) {
        m_problem = tr("This is a playlist, not a movie file: a lesson names its movie itself");
        m_head.clear();
    }
}

bool MovieSource::looksLikeFlash(const QByteArray& head)
{
    return head.size() >= 3 &&
           (head.startsWith("FWS") || head.startsWith("CWS") || head.startsWith("ZWS"));
}

bool MovieSource::isFlash() const
{
    return namesFlash(m_url.path()) || looksLikeFlash(m_head);
}

bool MovieSource::namesFlash(QStringView address)
{
    return address.endsWith(".swf"_L1, Qt::CaseInsensitive);
}
