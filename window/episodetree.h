// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "course/chaptertreetarget.h"

#include <QByteArray>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

// Lets the course core fill the chapter tree widget. Nodes show their text converted from code
// page 936; the original bytes stay on the item, since the movie address is taken from them.
class EpisodeTree : public ChapterTreeTarget
{
public:
    explicit EpisodeTree(QTreeWidget& tree);
    ~EpisodeTree() override;

    void BeginUpdate() override;
    void EndUpdate() override;
    void Clear() override;
    NodeId AddRoot(std::string_view text) override;
    NodeId AddChild(NodeId parent, std::string_view text) override;
    void Repaint() override;
    void ExpandTopmost() override;

    // The code page 936 bytes a node was added with.
    static QByteArray nodeText(const QTreeWidgetItem& item);

private:
    NodeId remember(QTreeWidgetItem* item, std::string_view text);

    QTreeWidget& m_tree;
    std::vector<QTreeWidgetItem*> m_items; // owned by the tree; indexed by NodeId
};
