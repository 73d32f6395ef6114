// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#pragma once

#include <string>

class TempDir;

// Writes the scratch file as extraction leaves it, the chapter list enciphered in one piece, into
// dir and returns its path.
std::string WriteScratch(const TempDir& dir, const std::string& chapterList);
