// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Maps the Windows font families the window asks for to the Simplified Chinese Noto faces.
// Fontconfig knows none of them, and under a non-Chinese locale its fallback for Han characters
// draws Japanese glyph forms, which are wrong for our learners.
void installChineseFontSubstitutions();
