// SPDX-License-Identifier: GPL-3.0-or-later
#include "filepermissions.h"

#include <cerrno>
#include <cstring>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Both capabilities are numbered below 32, so the mask lives in the first data word.
constexpr __u32 overrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// Sets or clears the override capabilities in the calling thread's effective set.
bool setOverrides(bool on)
{
    // Version 3 takes two 32-bit data words; pid 0 means the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    // Raising takes back only what the permitted set still holds; lowering clears both bits and
    // leaves every other capability as it was.
    data[0].effective =
        on ? data[0].effective | (data[0].permitted & overrides) : data[0].effective & ~overrides;
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

PermissionsEnforced::PermissionsEnforced()
{
    if (::geteuid() != 0)
        return;
    // m_lowered is set only on success, so the destructor raises the capabilities only when this
    // object lowered them.
    if (setOverrides(false))
        m_lowered = true;
    else
        m_failure = u"root's file access cannot be limited: "_s +
                    QString::fromLocal8Bit(std::strerror(errno));
}

PermissionsEnforced::~PermissionsEnforced()
{
    if (m_lowered)
        setOverrides(true);
}
