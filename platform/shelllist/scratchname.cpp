// SPDX-License-Identifier: GPL-3.0-or-later
#include "scratchname.h"

#include "base/descriptor.h"
#include "nativetree.h"

#include <QRegularExpression>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The last attempts at a free name; a folder full of them is full for us.
constexpr int kMaxAttempts = 1000;

const QByteArray kMark = QByteArrayLiteral(".lumetra-");

bool occupied(const NativePath& path)
{
    struct stat st
    {
    };
    // Any other failure is met again, with its real reason, when the name is used.
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

QByteArray ScratchName::fitted(const QByteArray& name, qsizetype reserved)
{
    const qsizetype room = std::max<qsizetype>(0, kNameMax - reserved);
    if (name.size() <= room)
        return name;
    qsizetype cut = room;
    // Back to the first byte of a character: UTF-8 continuation bytes are 10xxxxxx.
    if (QUtf8StringView(name).isValidUtf8()) {
        while (cut > 0 && (uchar(name.at(cut)) & 0xC0) == 0x80)
            --cut;
    }
    return name.left(cut);
}

NativePath ScratchName::beside(const NativePath& folder, const QByteArray& name,
                               const QByteArray& tag)
{
    const QByteArray owner = kMark + QByteArray::number(qint64(::getpid())) + '.' + tag;
    for (int n = 1; n <= kMaxAttempts; ++n) {
        const QByteArray tail = owner + (n == 1 ? QByteArray() : QByteArray::number(n));
        const NativePath candidate = folder.child('.' + fitted(name, tail.size() + 1) + tail);
        if (!occupied(candidate))
            return candidate;
    }
    return {};
}

bool ScratchName::processGone(qint64 pid)
{
    return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

bool ScratchName::isLeftover(const QByteArray& name)
{
    // Listings ask this of every hidden name: most are told apart without the pattern.
    if (!name.startsWith('.') || !name.contains(kMark))
        return false;
    static const QRegularExpression pattern(QStringLiteral(R"(^\..*\.lumetra-(\d{1,9})\.part\d*$)"),
                                            QRegularExpression::DotMatchesEverythingOption);
    // The mark is ASCII: the name's other bytes, whatever they are, stay apart from it.
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(name));
    return match.hasMatch() && processGone(match.captured(1).toLongLong());
}

void ScratchName::sweep(const NativePath& folder)
{
    const Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.isValid())
        return;
    for (const QByteArray& name : NativeTree::namesAt(dir.get())) {
        if (isLeftover(name))
            NativeTree::removeAt(dir.get(), name);
    }
}
