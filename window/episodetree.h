// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "course/chaptertreetarget.h"

#include <QByteArray>
#include <memory>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

// Lets the course core fill the chapter tree widget. Nodes show their text converted from
// GB18030, a very long one cut to a few thousand characters; the original bytes stay whole on the
// item, since the movie address is taken from them.
// Between BeginUpdate and EndUpdate new top-level nodes are built outside the widget and join it
// together at EndUpdate, so a long list costs the widget's model one insertion, not one a node.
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

    // The GB18030 bytes a node was added with.
    static QByteArray nodeText(const QTreeWidgetItem& item);

private:
    NodeId remember(QTreeWidgetItem* item);
    void attachPendingRoots();

    QTreeWidget& m_tree;
    std::vector<QTreeWidgetItem*> m_items; // indexed by NodeId; owned by the tree or a pending root
    std::vector<std::unique_ptr<QTreeWidgetItem>> m_pendingRoots;
    bool m_updating = false;
};
