// SPDX-License-Identifier: GPL-3.0-or-later
#include "renamedelegate.h"

#include "foldermodel.h"

#include <QLineEdit>
#include <QMimeDatabase>

void RenameDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    QStyledItemDelegate::setEditorData(editor, index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    const auto* model = qobject_cast<const FolderModel*>(index.model());
    if (!line || !model)
        return;
    const QFileInfo info = model->fileInfo(index);
    const QString name = info.fileName();
    qsizetype stem = name.size();
    if (!info.isDir()) {
        const QString suffix = QMimeDatabase().suffixForFileName(name);
        if (!suffix.isEmpty())
            stem -= suffix.size() + 1;
        else if (name.lastIndexOf(u'.') > 0)
            stem = name.lastIndexOf(u'.');
    }
    line->setSelection(0, int(stem));
}
