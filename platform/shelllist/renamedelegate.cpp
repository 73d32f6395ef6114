// SPDX-License-Identifier: GPL-3.0-or-later
#include "renamedelegate.h"

#include <QLineEdit>
#include <QMimeDatabase>

void RenameDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // A live update of the item while it is renamed must not undo what the user typed.
    if (const auto* line = qobject_cast<QLineEdit*>(editor); line && line->isModified())
        return;
    QStyledItemDelegate::setEditorData(editor, index);
}

QSize RenameDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The fixed size from setItemSize wins; until one is set, each item is measured as usual.
    return m_itemSize.isValid() ? m_itemSize : QStyledItemDelegate::sizeHint(option, index);
}

void RenameDelegate::selectStem(QLineEdit* editor, bool isFolder)
{
    const QString name = editor->text();
    qsizetype stem = name.size();
    // A folder's whole name is selected. For "words.tar.gz" (12 bytes) the known suffix "tar.gz"
    // leaves 12 − 6 − 1 = 5, "words". An unknown extension cuts at the last dot, and ".profile"
    // (dot at 0) stays whole.
    if (!isFolder) {
        const QString suffix = QMimeDatabase().suffixForFileName(name);
        if (!suffix.isEmpty())
            stem -= suffix.size() + 1;
        else if (name.lastIndexOf(u'.') > 0)
            stem = name.lastIndexOf(u'.');
    }
    editor->setSelection(0, int(stem));
}
