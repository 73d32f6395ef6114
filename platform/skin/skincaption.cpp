// SPDX-License-Identifier: GPL-3.0-or-later
#include "skincaption.h"

#include "skindata.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {
QIcon captionIcon(const QString& file)
{
    // The style greys a disabled icon by lightness, which leaves the white glyphs white: a
    // disabled button would look like a working one. Draw it in the caption's muted blue.
    const QIcon glyph(u":/skin.ini/"_s + file);
    QIcon icon;
    // Each glyph is drawn at 12, 24 and 48 pixels, so the buttons' 12-pixel icon size and larger
    // requests both find a ready pixmap in the normal and the disabled mode.
    for (const int size : {12, 24, 48}) {
        const QPixmap normal = glyph.pixmap(QSize(size, size));
        QPixmap muted = normal;
        QPainter painter(&muted);
        // SourceIn keeps the glyph's alpha and replaces only its colour, so transparent areas stay
        // clear and the glyph keeps its shape.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(muted.rect(), QColor(0x8a, 0xa3, 0xc4));
        painter.end();
        icon.addPixmap(normal, QIcon::Normal);
        icon.addPixmap(muted, QIcon::Disabled);
    }
    return icon;
}

// Each caption button gets the same fixed size and no focus, so a click never takes focus from the
// window's content; the "captionbutton" skin object lets the style sheet style them.
QToolButton* captionButton(QWidget* parent, const QString& icon, const QString& name)
{
    auto* button = new QToolButton(parent);
    button->setIcon(captionIcon(icon));
    button->setIconSize(QSize(12, 12));
    button->setFixedSize(20, 18);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAccessibleName(name);
    SkinData::setSkinObject(button, "captionbutton");
    return button;
}
} // namespace

SkinCaption::SkinCaption(QWidget* window)
    : QWidget(window), m_systemMenu(captionButton(this, u"sysmenu.svg"_s, tr("System menu"))),
      m_close(captionButton(this, u"close.svg"_s, tr("Close")))
{
    // Roll-up and tray are drawn for the frame's look but have no connections and stay disabled;
    // captionIcon's muted pixmap shows this.
    auto* rollUp = captionButton(this, u"rollup.svg"_s, tr("Roll up"));
    auto* tray = captionButton(this, u"tray.svg"_s, tr("Minimize to tray"));
    rollUp->setEnabled(false);
    tray->setEnabled(false);

    auto* menu = new QMenu(m_systemMenu);
    QAction* close = menu->addAction(u"&Close"_s);
    close->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    // The window context lets the shortcut fire from any widget in the window, not only from
    // inside the menu.
    close->setShortcutContext(Qt::WindowShortcut);
    window->addAction(close); // Alt+F4 works while the menu is closed, too
    connect(close, &QAction::triggered, window, &QWidget::close);
    m_systemMenu->setMenu(menu);
    // InstantPopup opens the menu on press, with no separate arrow part on the button.
    m_systemMenu->setPopupMode(QToolButton::InstantPopup);
    connect(m_close, &QToolButton::clicked, window, &QWidget::close);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 3, 4, 1);
    layout->setSpacing(1);
    layout->addWidget(m_systemMenu);
    // The stretch pushes the system-menu button left and the other three right; the title is not a
    // widget but is painted across the whole caption.
    layout->addStretch();
    layout->addWidget(rollUp);
    layout->addWidget(tray);
    layout->addWidget(m_close);
}

SkinCaption::~SkinCaption() = default;

QColor SkinCaption::titleColor() const
{
    // SkinForm repaints the caption on each ActivationChange, so this colour follows the window's
    // focus.
    return isActiveWindow() ? QColor(Qt::white) : QColor(128, 128, 128);
}

void SkinCaption::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QFont font(u"Arial"_s);
    font.setPixelSize(16);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(titleColor());
    // The title is read from the window on every paint, and SkinForm repaints on
    // WindowTitleChange; the 2-pixel top inset shifts the centred text slightly down.
    painter.drawText(rect().adjusted(0, 2, 0, 0), Qt::AlignCenter, window()->windowTitle());
}
