// SPDX-License-Identifier: GPL-3.0-or-later
#include "skinform.h"

#include "skincaption.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <QWindow>

namespace {
// kBorder is the width of the resize band on every side; kCaption is both the caption height and
// the top frame margin.
constexpr int kBorder = 4;
constexpr int kCaption = 26;
constexpr int kCornerRadius = 7;
// Applied as the window's minimum size, and dragTo clamps a manual resize to it.
constexpr QSize kMinimumSize(240, 120);
} // namespace

SkinForm::SkinForm(QWidget* window)
    : QObject(window), m_window(window), m_caption(new SkinCaption(window))
{
    m_window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // The margins keep the window's layout clear of the painted caption and border.
    m_window->setContentsMargins(frameMargins());
    m_window->setMinimumSize(kMinimumSize);
    // Tracking delivers moves with no button held, which the filter needs to set the resize cursor
    // while the pointer hovers the border.
    m_window->setMouseTracking(true);
    m_caption->setMouseTracking(true);
    // Both the window and the caption are watched: a press on the border band resizes, a press
    // anywhere else on the caption moves.
    m_window->installEventFilter(this);
    m_caption->installEventFilter(this);
}

SkinForm::~SkinForm() = default;

QMargins SkinForm::frameMargins()
{
    return {kBorder, kCaption, kBorder, kBorder};
}

void SkinForm::setClientSize(const QSize& size)
{
    const QMargins m = frameMargins();
    // grownBy adds the frame: a 400×300 client area gives a 408×330 window (4+4 wide, 26+4 high).
    m_window->resize(size.grownBy(m));
}

Qt::Edges SkinForm::edgesAt(const QPoint& pos) const
{
    Qt::Edges edges;
    // Each side is tested alone, so near a corner two edges are set; (2, 2) gives
    // LeftEdge|TopEdge. The top band lies inside the caption, so its first 4 rows resize rather
    // than move.
    if (pos.x() < kBorder)
        edges |= Qt::LeftEdge;
    if (pos.x() >= m_window->width() - kBorder)
        edges |= Qt::RightEdge;
    if (pos.y() < kBorder)
        edges |= Qt::TopEdge;
    if (pos.y() >= m_window->height() - kBorder)
        edges |= Qt::BottomEdge;
    return edges;
}

static Qt::CursorShape cursorFor(Qt::Edges edges)
{
    const bool h = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool v = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (h && v) {
        // Top-left and bottom-right resize along the main diagonal; the other two corners get the
        // back-diagonal cursor.
        const bool mainDiagonal =
            edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge);
        return mainDiagonal ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    if (h)
        return Qt::SizeHorCursor;
    if (v)
        return Qt::SizeVerCursor;
    return Qt::ArrowCursor;
}

bool SkinForm::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Paint:
        // The event is not consumed, so the window's own paint still runs after the frame is
        // drawn.
        if (watched == m_window)
            paintFrame();
        break;
    case QEvent::Resize:
        if (watched == m_window) {
            // The caption is in no layout, so it is stretched across the full width by hand on
            // every resize, and the mask is rebuilt to the new size.
            m_caption->setGeometry(0, 0, m_window->width(), kCaption);
            reshape();
        }
        break;
    case QEvent::WindowTitleChange:
    case QEvent::ActivationChange:
        m_caption->update();
        break;
    case QEvent::MouseButtonDblClick:
        // Consumed only on the caption; a double-click elsewhere in the window goes on as usual.
        return watched == m_caption; // a caption double-click does nothing
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        // The press may come from the caption, so it is mapped into window coordinates before the
        // edge test.
        const QPoint pos =
            static_cast<QWidget*>(watched)->mapTo(m_window, mouse->position().toPoint());
        const Qt::Edges edges = edgesAt(pos);
        // startDrag always returns true, so a press that starts a move or a resize is consumed.
        if (edges || watched == m_caption)
            return startDrag(edges, mouse->globalPosition().toPoint());
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_dragging) {
            dragTo(mouse->globalPosition().toPoint());
            return true;
        }
        const QPoint pos =
            static_cast<QWidget*>(watched)->mapTo(m_window, mouse->position().toPoint());
        // Away from the border edgesAt is empty and the arrow cursor is restored.
        static_cast<QWidget*>(watched)->setCursor(cursorFor(edgesAt(pos)));
        break;
    }
    case QEvent::MouseButtonRelease:
        if (m_dragging) {
            m_dragging = false;
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

void SkinForm::paintFrame()
{
    QPainter painter(m_window);
    const QRect r = m_window->rect();
    QLinearGradient caption(0, 0, 0, kCaption);
    caption.setColorAt(0, QColor(0x5b, 0x86, 0xbb));
    caption.setColorAt(1, QColor(0x2c, 0x52, 0x84));
    // The whole window is filled with the caption's lower colour, so the border shares it; the
    // caption gradient and a 1-pixel outline go on top, inset by one so the outline stays inside.
    painter.fillRect(r, QColor(0x2c, 0x52, 0x84));
    painter.fillRect(QRect(0, 0, r.width(), kCaption), caption);
    painter.setPen(QColor(0x17, 0x2e, 0x4d));
    painter.drawRect(r.adjusted(0, 0, -1, -1));
}

void SkinForm::reshape()
{
    QPainterPath path;
    const QRectF r = m_window->rect();
    // The rounded rect extends kCornerRadius below the window, so its lower corners lie outside;
    // clipping to the window keeps only the top curves. A 400×300 window rounds a 400×307 rect,
    // then cuts it to 400×300.
    path.addRoundedRect(r.adjusted(0, 0, 0, kCornerRadius), kCornerRadius, kCornerRadius);
    // Only the top corners are round; the bottom edge is straight.
    path = path.intersected([&] {
        QPainterPath clip;
        clip.addRect(r);
        return clip;
    }());
    m_window->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

bool SkinForm::startDrag(Qt::Edges edges, const QPoint& globalPos)
{
    if (QWindow* handle = m_window->windowHandle()) {
        // When the window system takes over, m_dragging stays false and later moves pass through
        // untouched.
        if (edges ? handle->startSystemResize(edges) : handle->startSystemMove())
            return true;
    }
    // The fallback keeps the press point and the start geometry so that each move is measured from
    // the start, not from the last move.
    m_dragging = true;
    m_dragEdges = edges;
    m_dragStart = globalPos;
    m_startGeometry = m_window->geometry();
    return true;
}

void SkinForm::dragTo(const QPoint& globalPos)
{
    // Working from the start geometry each time means missed or coalesced moves cannot add up
    // errors.
    const QPoint delta = globalPos - m_dragStart;
    QRect g = m_startGeometry;
    if (!m_dragEdges) {
        m_window->move(g.topLeft() + delta);
        return;
    }
    const QSize min = m_window->minimumSize();
    // The left edge stops where the width would fall below the minimum: left 100, right 499,
    // minimum width 240 and a drag of +300 gives 400, clamped to 260, leaving width 240.
    if (m_dragEdges & Qt::LeftEdge)
        g.setLeft(std::min(g.left() + delta.x(), g.right() - min.width() + 1));
    if (m_dragEdges & Qt::RightEdge)
        g.setRight(std::max(g.right() + delta.x(), g.left() + min.width() - 1));
    if (m_dragEdges & Qt::TopEdge)
        g.setTop(std::min(g.top() + delta.y(), g.bottom() - min.height() + 1));
    if (m_dragEdges & Qt::BottomEdge)
        g.setBottom(std::max(g.bottom() + delta.y(), g.top() + min.height() - 1));
    m_window->setGeometry(g);
}
