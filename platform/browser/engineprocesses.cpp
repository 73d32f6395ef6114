// SPDX-License-Identifier: GPL-3.0-or-later
#include "engineprocesses.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <unistd.h>

namespace {
// Blocks from this size on come from the system and go back to it when freed.
constexpr int kMallocThreshold = 128 * 1024;

// Added to what the user set, each unless it is there already.
const QByteArray kFlags[] = {
    // Pages of one site share one page process: the three pages of our site cost one process
    // instead of three. Profiles never share processes, so the Flash player's pages, each in
    // a profile of its own, still get fresh ones.
    QByteArrayLiteral("--process-per-site"),
    // A second zygote stood ready for helpers that run without a sandbox, idle at 6 to 10 MiB:
    // the engine runs its GPU and network parts in our process, and a helper that still comes
    // is started on its own. Page processes come from the sandboxed zygote as before.
    QByteArrayLiteral("--no-unsandboxed-zygote"),
};
} // namespace

void EngineProcesses::prepare()
{
    // Chromium refuses to start as root with its sandbox on; every other user keeps it.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", QByteArrayLiteral("1"));
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    for (const QByteArray& flag : kFlags) {
        if (!flags.split(' ').contains(flag))
            flags = flags.isEmpty() ? flag : flags + ' ' + flag;
    }
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    // Debian's engine is built without Chromium's own allocator, so its page processes use glibc's,
    // which raises its thresholds once a large block is freed and from then on keeps such
    // blocks in its arenas. There the compilers' scratch memory stayed: 40 to 90 MiB per page
    // process, more or less from one page to the next. A fixed threshold (which keeps the trim
    // threshold at its default too) gives large blocks back to the system when freed.
    if (qEnvironmentVariableIsSet("GLIBC_TUNABLES"))
        return;
    qputenv("GLIBC_TUNABLES",
            "glibc.malloc.mmap_threshold=" + QByteArray::number(kMallocThreshold));
}
