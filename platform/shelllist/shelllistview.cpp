// SPDX-License-Identifier: GPL-3.0-or-later
#include "shelllistview.h"

#include "fileclipboard.h"
#include "foldermodel.h"
#include "renamedelegate.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>

ShellListView::ShellListView(QWidget* parent) : QListView(parent)
{
    setViewMode(IconMode);
    setMovement(Static);
    setResizeMode(Adjust);
    setWrapping(true);
    setWordWrap(true);
    // Every item has the size of one cell: the view need not ask each for it.
    setUniformItemSizes(true);
    // A large folder is laid out a batch at a time, the first screen before the first paint.
    setLayoutMode(Batched);
    setBatchSize(200);
    setSelectionMode(ExtendedSelection);
    setEditTriggers(NoEditTriggers);
    setDragDropMode(DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
}

bool ShellListView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (!QListView::edit(index, trigger, event))
        return false;
    // The view selects all of a new editor's text; a rename starts with the stem selected.
    const auto* folders = qobject_cast<const FolderModel*>(model());
    auto* line = qobject_cast<QLineEdit*>(indexWidget(index));
    if (folders && line && !line->isModified())
        RenameDelegate::selectStem(line, folders->entry(index).isDir());
    return true;
}

void ShellListView::finishLayout()
{
    // Until its last batch the view knows no place for the items after it.
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    if (rows == 0 || visualRect(model()->index(rows - 1, 0, rootIndex())).isValid())
        return;
    setLayoutMode(SinglePass);
    doItemsLayout();
    setLayoutMode(Batched);
}

void ShellListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // An item the batched layout has not placed yet (a pasted file, say) has nowhere to scroll to.
    if (index.isValid() && !visualRect(index).isValid())
        finishLayout();
    QListView::scrollTo(index, hint);
}

void ShellListView::keyPressEvent(QKeyEvent* event)
{
    // Keys can aim past what the batched layout has placed so far.
    finishLayout();
    // The rename editor passes on the Enter that ends it; that Enter opens nothing.
    if (state() == EditingState) {
        QListView::keyPressEvent(event);
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::AltModifier) {
        emit propertiesRequested();
    } else if (enter && modifiers == Qt::NoModifier) {
        emit openRequested();
    } else if (event->key() == Qt::Key_Backspace && modifiers == Qt::NoModifier) {
        emit upRequested();
    } else {
        QListView::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ShellListView::paintEvent(QPaintEvent* event)
{
    QListView::paintEvent(event);
    // A folder that cannot be read says so instead of looking empty.
    const auto* folders = qobject_cast<const FolderModel*>(model());
    if (!folders || folders->listingError().isEmpty())
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    const int margin = fontMetrics().height();
    painter.drawText(viewport()->rect().adjusted(margin, margin, -margin, -margin),
                     Qt::AlignCenter | Qt::TextWordWrap, folders->listingError());
}

void ShellListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid()) {
        emit openRequested();
        event->accept();
        return;
    }
    QListView::mouseDoubleClickEvent(event);
}

void ShellListView::contextMenuEvent(QContextMenuEvent* event)
{
    QModelIndex index;
    if (event->reason() == QContextMenuEvent::Mouse)
        index = indexAt(event->pos());
    else if (selectionModel()->isSelected(currentIndex()))
        index = currentIndex();
    if (!index.isValid())
        return; // nothing on empty space
    // Right-clicking outside the selection makes the item the selection, as file managers do.
    if (!selectionModel()->isSelected(index))
        selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    const QPoint at = event->reason() == QContextMenuEvent::Mouse
                          ? event->globalPos()
                          : viewport()->mapToGlobal(visualRect(index).center());
    emit contextMenuRequested(at);
    event->accept();
}

NativePath ShellListView::dropFolderAt(const QPoint& pos, const QMimeData* data) const
{
    const auto* folders = qobject_cast<const FolderModel*>(model());
    const QModelIndex index = indexAt(pos);
    if (!folders || !index.isValid())
        return {};
    const FolderEntry info = folders->entry(index);
    if (!info.isDir())
        return {};
    // Dropping an item on itself is no drop.
    if (FileClipboard::decode(data).paths.contains(info.path()))
        return {};
    return info.path();
}

bool ShellListView::isInternal(const QDropEvent* event) const
{
    return event->source() == this || event->mimeData()->hasFormat(FolderModel::SourceFormat);
}

void ShellListView::dragEnterEvent(QDragEnterEvent* event)
{
    if (FileClipboard::decode(event->mimeData()).paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void ShellListView::dragMoveEvent(QDragMoveEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const NativePath folder = dropFolderAt(pos, event->mimeData());
    if (FileClipboard::decode(event->mimeData()).paths.isEmpty() ||
        (isInternal(event) && folder.isEmpty())) {
        event->ignore();
        return;
    }
    event->setDropAction(isInternal(event) ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
}

void ShellListView::dropEvent(QDropEvent* event)
{
    const QList<NativePath> paths = FileClipboard::decode(event->mimeData()).paths;
    const NativePath folder = dropFolderAt(event->position().toPoint(), event->mimeData());
    const bool internal = isInternal(event);
    if (paths.isEmpty() || (internal && folder.isEmpty())) {
        event->ignore();
        return;
    }
    // Report a copy even for a move, so the source of the drag removes nothing itself.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    emit filesDropped(paths, folder, internal);
}
