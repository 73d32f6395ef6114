// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// While it lives, file permissions hold for the calling thread even when it runs as root: the
// capabilities that let root read and search any folder are lowered, then raised again.
// Without root there is nothing to lower.
class PermissionsEnforced
{
public:
    PermissionsEnforced();
    ~PermissionsEnforced();
    PermissionsEnforced(const PermissionsEnforced&) = delete;
    PermissionsEnforced& operator=(const PermissionsEnforced&) = delete;

    // Empty when permissions hold; else why they could not be made to.
    const QString& failure() const { return m_failure; }

private:
    QString m_failure;
    bool m_lowered = false;
};
