// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#pragma once

#include <functional>
#include <string>

// Runs body in a forked child and returns the text it produced, so a test can change what
// only a child should (user, mount namespace, locks held) and still check the outcome.
// An exception in the child becomes "exception: <what>"; a crash becomes "child died: <status>".
std::string RunInChild(const std::function<std::string()>& body);
