// SPDX-License-Identifier: GPL-3.0-or-later
#include "chaptertreeview.h"

#include "chapteritemdelegate.h"

ChapterTreeView::ChapterTreeView(QWidget* parent) : QTreeWidget(parent)
{
    // Parented to the view, so it is deleted with it; it shortens each row's text before the style
    // lays the row out.
    setItemDelegate(new ChapterItemDelegate(this));
}
ChapterTreeView::~ChapterTreeView() = default;

void ChapterTreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    emit doubleClickHandled();
}
