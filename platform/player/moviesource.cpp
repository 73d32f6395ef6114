// SPDX-License-Identifier: GPL-3.0-or-later
#include "moviesource.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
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
        return MovieSource::tr("This is a pipe (FIFO), not a movie file");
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
        .arg(QString::fromLocal8Bit(std::strerror(error)));
}

// Closes a descriptor on every way out.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }

private:
    int m_fd;
};
} // namespace

MovieSource::MovieSource(const QString& address, const QString& baseDir) : m_text(address)
{
    const QString lower = address.toLower();
    if (lower.startsWith("http://"_L1) || lower.startsWith("https://"_L1) ||
        lower.startsWith("file:"_L1)) {
        m_url = QUrl(address);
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
    const Descriptor file(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        m_problem = openError(errno);
        return;
    }
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        m_problem = notAMovieFile(info.st_mode);
        return;
    }
    m_head.resize(kHeadBytes);
    const ssize_t got = ::read(file.get(), m_head.data(), kHeadBytes);
    if (got < 0) {
        m_problem = openError(errno);
        m_head.clear();
        return;
    }
    m_head.truncate(got);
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
