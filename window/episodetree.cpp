// SPDX-License-Identifier: GPL-3.0-or-later
#include "episodetree.h"

#include "base/codepage.h"

#include <QTreeWidget>
#include <algorithm>

namespace {
constexpr int kBytesRole = Qt::UserRole;

// The tree shows at most this many characters of a node, the last one an ellipsis: the view lays
// out a row's whole text at every repaint, which for a line of megabytes takes seconds.
constexpr qsizetype kShownChars = 2000;

QString shownText(std::string_view bytes)
{
    // GB18030 takes at most four bytes for a UTF-16 unit (a bad byte gives one U+FFFD), so this
    // prefix yields more units than are shown; a character it cuts in two lies beyond them.
    const std::size_t prefix = std::min(bytes.size(), std::size_t{4 * kShownChars + 4});
    QString text = QString::fromStdString(Gb18030ToUtf8(bytes.substr(0, prefix)));
    if (prefix == bytes.size() && text.size() <= kShownChars)
        return text;
    qsizetype keep = std::min(text.size(), kShownChars - 1);
    if (keep > 0 && text.at(keep - 1).isHighSurrogate())
        --keep;
    text.truncate(keep);
    text += u'\u2026';
    return text;
}

// Text and bytes are set before the item joins a tree, where each change would be announced.
std::unique_ptr<QTreeWidgetItem> makeItem(std::string_view text)
{
    auto item = std::make_unique<QTreeWidgetItem>();
    item->setText(0, shownText(text));
    item->setData(0, kBytesRole, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    return item;
}
} // namespace

EpisodeTree::EpisodeTree(QTreeWidget& tree) : m_tree(tree) {}

EpisodeTree::~EpisodeTree() = default;

void EpisodeTree::BeginUpdate()
{
    m_tree.setUpdatesEnabled(false);
    m_updating = true;
}

void EpisodeTree::EndUpdate()
{
    m_updating = false;
    attachPendingRoots();
    m_tree.setUpdatesEnabled(true);
}

void EpisodeTree::Clear()
{
    m_pendingRoots.clear();
    m_items.clear();
    m_tree.clear();
}

ChapterTreeTarget::NodeId EpisodeTree::AddRoot(std::string_view text)
{
    std::unique_ptr<QTreeWidgetItem> item = makeItem(text);
    QTreeWidgetItem* const added = item.get();
    if (m_updating)
        m_pendingRoots.push_back(std::move(item));
    else
        m_tree.addTopLevelItem(item.release());
    return remember(added);
}

ChapterTreeTarget::NodeId EpisodeTree::AddChild(NodeId parent, std::string_view text)
{
    QTreeWidgetItem* const parentItem = m_items.at(parent);
    QTreeWidgetItem* const added = makeItem(text).release();
    parentItem->addChild(added);
    return remember(added);
}

ChapterTreeTarget::NodeId EpisodeTree::remember(QTreeWidgetItem* item)
{
    m_items.push_back(item);
    return m_items.size() - 1;
}

void EpisodeTree::attachPendingRoots()
{
    QList<QTreeWidgetItem*> roots;
    roots.reserve(static_cast<qsizetype>(m_pendingRoots.size()));
    for (auto& root : m_pendingRoots)
        roots.append(root.release());
    m_pendingRoots.clear();
    m_tree.addTopLevelItems(roots);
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
