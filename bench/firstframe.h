// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#pragma once

class QWidget;

// Prints "first-frame <ns>" on stdout, ns on CLOCK_MONOTONIC, once the window's first paint has
// been handed to the window system: the event loop's next turn after the top-level widget's first
// paint event, by which time the backing store is flushed.
void ReportFirstFrame(QWidget* window);
