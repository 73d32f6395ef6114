// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

// Draws a chapter node's text cut to about what its row can show. The style lays out a row's
// whole text at every paint and elides it only afterwards, so a node of a few thousand characters
// would cost each repaint many times what a short one does.
class ChapterItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
