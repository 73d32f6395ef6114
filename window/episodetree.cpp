// SPDX-License-Identifier: GPL-3.0-or-later
#include "episodetree.h"

#include "course/codepage.h"

#include <QTreeWidget>

namespace {
constexpr int kBytesRole = Qt::UserRole;
} // namespace

EpisodeTree::EpisodeTree(QTreeWidget& tree) : m_tree(tree) {}

EpisodeTree::~EpisodeTree() = default;

void EpisodeTree::BeginUpdate()
{
    m_tree.setUpdatesEnabled(false);
}

void EpisodeTree::EndUpdate()
{
    m_tree.setUpdatesEnabled(true);
}

void EpisodeTree::Clear()
{
    m_items.clear();
    m_tree.clear();
}

ChapterTreeTarget::NodeId EpisodeTree::AddRoot(std::string_view text)
{
    return remember(new QTreeWidgetItem(&m_tree), text);
}

ChapterTreeTarget::NodeId EpisodeTree::AddChild(NodeId parent, std::string_view text)
{
    return remember(new QTreeWidgetItem(m_items.at(parent)), text);
}

ChapterTreeTarget::NodeId EpisodeTree::remember(QTreeWidgetItem* item, std::string_view text)
{
    item->setText(0, QString::fromStdString(Cp936ToUtf8(text)));
    item->setData(0, kBytesRole, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    m_items.push_back(item);
    return m_items.size() - 1;
}

void EpisodeTree::Repaint()
{
    // At once: the error box that follows would otherwise cover a tree not yet drawn.
    m_tree.viewport()->repaint();
}

void EpisodeTree::ExpandTopmost()
{
    if (QTreeWidgetItem* top = m_tree.topLevelItem(0))
        top->setExpanded(true);
}

QByteArray EpisodeTree::nodeText(const QTreeWidgetItem& item)
{
    return item.data(0, kBytesRole).toByteArray();
}
