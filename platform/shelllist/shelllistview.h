// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "nativepath.h"

#include <QListView>

// The icon view of the shell list: turns keys, double-clicks, the context-menu request and
// drops into intents; the list decides what they do.
class ShellListView : public QListView
{
    Q_OBJECT
public:
    explicit ShellListView(QWidget* parent = nullptr);
    using QListView::edit;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

signals:
    void openRequested();
    void upRequested();
    void propertiesRequested();
    void contextMenuRequested(const QPoint& globalPos);
    // Local files dropped on a folder item, or on the list itself when `folder` is empty.
    // `internal` tells a drag that started in this list.
    void filesDropped(const QList<NativePath>& paths, const NativePath& folder, bool internal);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Places the items the batched layout has not reached yet.
    void finishLayout();
    // The folder item under the point, if it can take a drop.
    NativePath dropFolderAt(const QPoint& pos, const QMimeData* data) const;
    bool isInternal(const QDropEvent* event) const;
};
