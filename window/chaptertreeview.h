// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTreeWidget>

// The chapter tree. A double-click first opens or closes the node (the tree shows no expand
// buttons), and only then is it reported, wherever in the tree it happened.
class ChapterTreeView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit ChapterTreeView(QWidget* parent = nullptr);
    ~ChapterTreeView() override;

signals:
    void doubleClickHandled();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
