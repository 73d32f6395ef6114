// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QImage;
class QString;
class QWidget;

// The pixels of a widget as a person sees them. Video is drawn into a native child window that
// only a grab of the screen reaches; on the offscreen platform the widget paints itself.
QImage screenPixels(const QWidget& widget);

// The share of pixels (0 to 1) that differ between two pictures; 1 when their sizes differ.
double changedShare(const QImage& a, const QImage& b);

// Saves the screen under widget's frame, grown by margin on every side, as
// <LUMETRA_SCREENSHOT_DIR>/<name>.png when that variable names a folder; does nothing otherwise.
// The grab reads the screen, so it first waits settleMs for pending paints (or movie frames).
void saveScreenshot(const QWidget& widget, const QString& name, int settleMs = 300, int margin = 0);
