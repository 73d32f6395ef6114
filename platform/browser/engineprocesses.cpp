// SPDX-License-Identifier: GPL-3.0-or-later
#include "engineprocesses.h"

#include <QByteArray>
#include <QtGlobal>
#include <malloc.h>
#include <unistd.h>

void EngineProcesses::prepare()
{
    // Chromium refuses to start as root with its sandbox on; every other user keeps it.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", QByteArrayLiteral("1"));
    // Debian's engine is built without Chromium's own allocator, so its page processes use
    // glibc's, which raises its thresholds once a large block is freed and from then on keeps
    // such blocks in its arenas. There the compilers' scratch memory stayed: 40 to 90 MiB per
    // page process, more or less from one page to the next. With the thresholds fixed, large
    // blocks go back to the system when freed.
    if (!qEnvironmentVariableIsSet("GLIBC_TUNABLES")) {
        qputenv("GLIBC_TUNABLES", QByteArray(kMallocTunables));
        // The engine's browser side lives in this process, whose allocator has started already.
        mallopt(M_MMAP_THRESHOLD, kMallocThreshold);
        mallopt(M_TRIM_THRESHOLD, kMallocThreshold);
    }
}
