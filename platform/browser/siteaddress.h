// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The address of the program's own site: the browsers are sent there, and the web engine module
// serves it.
namespace SiteAddress {
inline constexpr char scheme[] = "lumetra-site";
inline constexpr char host[] = "site";
} // namespace SiteAddress
