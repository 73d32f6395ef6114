// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>

class SkinCaption;
class QWidget;

// Replaces the system frame of a window with the skin's: a shaped border with a caption, moved
// by dragging the caption and resized by dragging the border. The window's client area is its
// contents rectangle, inside the frame.
class SkinForm : public QObject
{
    Q_OBJECT
public:
    explicit SkinForm(QWidget* window);
    ~SkinForm() override;

    static QMargins frameMargins();

    SkinCaption* caption() const { return m_caption; }

    // Sizes the window so that its client area has this size.
    void setClientSize(const QSize& size);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Qt::Edges edgesAt(const QPoint& windowPos) const;
    void paintFrame();
    void reshape();
    bool startDrag(Qt::Edges edges, const QPoint& globalPos);
    void dragTo(const QPoint& globalPos);

    QWidget* m_window;
    SkinCaption* m_caption;
    // A drag the window system would not take over (no window manager): done here instead.
    bool m_dragging = false;
    Qt::Edges m_dragEdges;
    QPoint m_dragStart;
    QRect m_startGeometry;
};
