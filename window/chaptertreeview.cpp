// SPDX-License-Identifier: GPL-3.0-or-later
#include "chaptertreeview.h"

ChapterTreeView::ChapterTreeView(QWidget* parent) : QTreeWidget(parent) {}
ChapterTreeView::~ChapterTreeView() = default;

void ChapterTreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    emit doubleClickHandled();
}
