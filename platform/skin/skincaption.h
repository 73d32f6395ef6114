// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QToolButton;

// The caption of the skinned frame: the window title centred between the system-menu button and
// the roll-up, minimize-to-tray and close buttons.
class SkinCaption : public QWidget
{
    Q_OBJECT
public:
    explicit SkinCaption(QWidget* window);
    ~SkinCaption() override;

    QToolButton* systemMenuButton() const { return m_systemMenu; }
    QToolButton* closeButton() const { return m_close; }

    // The title's colour: white while the window is active, grey while it is not.
    QColor titleColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QToolButton* m_systemMenu;
    QToolButton* m_close;
};
