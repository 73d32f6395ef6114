// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

class QLineEdit;

// In-place renaming that starts with the name selected up to its extension, as file managers do.
// Every item takes one fixed cell, so the view lays out a large folder without measuring each
// item's title and icon.
class RenameDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setItemSize(const QSize& size) { m_itemSize = size; }

    // Selects the name without its extension ("notes" of "notes.txt", "words" of "words.tar.gz").
    static void selectStem(QLineEdit* editor, bool isFolder);

private:
    QSize m_itemSize;
};
