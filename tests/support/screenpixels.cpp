// SPDX-License-Identifier: GPL-3.0-or-later
#include "screenpixels.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;

QImage screenPixels(const QWidget& widget)
{
    if (QGuiApplication::platformName() == "xcb"_L1) {
        const QPoint topLeft = widget.mapToGlobal(QPoint(0, 0));
        return widget.screen()
            ->grabWindow(0, topLeft.x(), topLeft.y(), widget.width(), widget.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    return const_cast<QWidget&>(widget).grab().toImage().convertToFormat(QImage::Format_RGB32);
}

double changedShare(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 1.0;
    qint64 changed = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            changed += a.pixel(x, y) != b.pixel(x, y);
    return double(changed) / (double(a.width()) * a.height());
}

void saveScreenshot(const QWidget& widget, const QString& name, int settleMs, int margin)
{
    const QString dir = qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QTest::qWait(settleMs); // the grab reads the screen: let pending paints reach it
    // A child's frame geometry is in its parent's coordinates, not the screen's.
    const QRect area = (widget.isWindow() ? widget.frameGeometry()
                                          : QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()))
                           .adjusted(-margin, -margin, margin, margin);
    // The grab is in the screen's pixels, the area in Qt's scaled ones.
    const qreal ratio = widget.devicePixelRatioF();
    widget.screen()
        ->grabWindow(0)
        .copy(QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio).toRect())
        .save(dir + u'/' + name + u".png"_s);
}
