// SPDX-License-Identifier: GPL-3.0-or-later
#include "foldermodel.h"

#include "fileclipboard.h"
#include "folderlisting.h"

#include <QDir>
#include <QHash>
#include <QMimeData>
#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

const QString FolderModel::SourceFormat = u"application/x-lumetra-shell-list"_s;

FolderModel::FolderModel(QObject* parent) : QAbstractListModel(parent)
{
    m_coalesce.setSingleShot(true);
    m_coalesce.setInterval(CoalesceMs);
    connect(&m_coalesce, &QTimer::timeout, this, &FolderModel::applyPending);
    connect(&m_watcher, &FolderWatcher::removed, this, &FolderModel::onRemoved);
    connect(&m_watcher, &FolderWatcher::changed, this, &FolderModel::onChanged);
    connect(&m_watcher, &FolderWatcher::folderChanged, this, &FolderModel::onFolderChanged);
}

void FolderModel::setFolder(const NativePath& path)
{
    m_coalesce.stop();
    m_pending.clear();
    beginResetModel();
    m_folder = path;
    m_entries.clear();
    m_listed = false;
    endResetModel();
    // Watched from now on, so that the listing finds the watch in place: a change while it runs
    // is then seen, not lost. Adding the watch visits every entry the kernel has cached, which
    // is cheaper here than on the learner's first look, and cheapest before any was listed.
    // What it reports before the listing, the listing sees for itself.
    m_watcher.watch(path.bytes());
}

bool FolderModel::ensureListed()
{
    if (m_listed)
        return false;
    if (!FolderEntry::read(m_folder).isDir()) {
        emit folderVanished();
        return false;
    }
    // A first screen needs the attributes of a few dozen entries, not of the whole folder.
    QList<FolderEntry> entries = listFolder(FolderListing::Detail::KindOnly);
    beginResetModel();
    m_entries = std::move(entries);
    m_listed = true;
    endResetModel();
    return true;
}

void FolderModel::refresh()
{
    if (!m_listed) {
        ensureListed();
        return;
    }
    m_coalesce.stop();
    m_pending.clear();
    if (!FolderEntry::read(m_folder).isDir()) {
        emit folderVanished();
        return;
    }
    merge(listFolder(FolderListing::Detail::All), [](const QByteArray&) { return true; });
}

QList<FolderEntry> FolderModel::listFolder(FolderListing::Detail detail)
{
    QString error;
    QList<FolderEntry> entries = FolderListing::list(m_folder, &error, detail);
    if (!error.isEmpty())
        error = tr("The contents of “%1” cannot be shown: %2.")
                    .arg(QDir::toNativeSeparators(m_folder.displayPath()), error);
    if (error != m_error) {
        m_error = error;
        emit listingErrorChanged();
    }
    return entries;
}

void FolderModel::onRemoved(const QList<QByteArray>& names)
{
    const QSet<QByteArray> gone(names.begin(), names.end());
    removeRowsWhere(
        [&gone](const FolderEntry& entry) { return gone.contains(entry.path().nameView()); });
}

void FolderModel::onChanged(const QByteArray& name)
{
    if (!m_listed || (name.startsWith('.') && name != ".hidden"))
        return;
    m_pending.insert(name);
    if (!m_coalesce.isActive()) {
        m_coalesce.start();
        emit changesPending();
    }
}

void FolderModel::onFolderChanged()
{
    if (!m_listed)
        return;
    if (!FolderEntry::read(m_folder).isDir())
        emit folderVanished();
    else
        refresh();
}

void FolderModel::applyPending()
{
    // Another list of hidden names can hide or show any entry.
    if (m_pending.contains(".hidden")) {
        refresh();
        return;
    }
    const QSet<QByteArray> names = std::exchange(m_pending, {});
    merge(FolderListing::entries(m_folder, QList<QByteArray>(names.begin(), names.end())),
          [&names](const QByteArray& name) { return names.contains(name); });
}

void FolderModel::removeRowsWhere(const std::function<bool(const FolderEntry&)>& gone)
{
    // From the end, one removal per run of rows.
    for (qsizetype last = m_entries.size() - 1; last >= 0; --last) {
        if (!gone(m_entries[last]))
            continue;
        qsizetype first = last;
        while (first > 0 && gone(m_entries[first - 1]))
            --first;
        beginRemoveRows({}, int(first), int(last));
        m_entries.remove(first, last - first + 1);
        endRemoveRows();
        last = first;
    }
}

void FolderModel::merge(const QList<FolderEntry>& fresh,
                        const std::function<bool(const QByteArray&)>& covers)
{
    // By the names' bytes: two names shown alike are still two entries.
    QHash<QByteArray, const FolderEntry*> byName;
    byName.reserve(fresh.size());
    for (const FolderEntry& entry : fresh)
        byName.insert(entry.path().nameBytes(), &entry);
    // Gone, or a file that became a folder (or back), which sorts elsewhere: out, and in anew.
    removeRowsWhere([&](const FolderEntry& entry) {
        const QByteArray name = entry.path().nameView();
        if (!covers(name))
            return false;
        const FolderEntry* now = byName.value(name);
        return !now || now->isDir() != entry.isDir();
    });

    QList<FolderEntry> added;
    for (qsizetype row = 0; row < m_entries.size(); ++row) {
        const FolderEntry* now = byName.take(m_entries[row].path().nameView());
        if (now && !m_entries[row].isComplete()) {
            // Nothing the view has shown of it depends on what it lacked: no repaint.
            m_entries[row] = *now;
        } else if (now && !now->sameState(m_entries[row])) {
            m_entries[row] = *now;
            emit dataChanged(index(int(row)), index(int(row)));
        }
    }
    for (const FolderEntry& entry : fresh) {
        if (byName.contains(entry.path().nameView()))
            added << entry;
    }

    // Both lists are in order: walk them together and insert each run of new entries at once.
    qsizetype row = 0;
    for (qsizetype first = 0; first < added.size();) {
        while (row < m_entries.size() && FolderListing::before(m_entries[row], added[first]))
            ++row;
        qsizetype end = first + 1;
        while (end < added.size() &&
               (row == m_entries.size() || FolderListing::before(added[end], m_entries[row])))
            ++end;
        const qsizetype count = end - first;
        beginInsertRows({}, int(row), int(row + count - 1));
        m_entries.insert(row, count, FolderEntry());
        for (qsizetype i = 0; i < count; ++i)
            m_entries[row + i] = added[first + i];
        endInsertRows();
        row += count;
        first = end;
    }
}

FolderEntry FolderModel::entry(const QModelIndex& index) const
{
    return index.isValid() && index.row() < m_entries.size() ? completeEntry(index.row())
                                                             : FolderEntry();
}

const FolderEntry& FolderModel::completeEntry(qsizetype row) const
{
    FolderEntry& entry = m_entries[row];
    entry.complete();
    return entry;
}

QModelIndex FolderModel::indexOf(const NativePath& path) const
{
    for (qsizetype row = 0; row < m_entries.size(); ++row) {
        if (m_entries[row].path() == path)
            return index(int(row));
    }
    return {};
}

int FolderModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant FolderModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    // Name and path are known from the listing; only the icon needs the rest.
    const FolderEntry& info = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return info.fileName();
    case Qt::DecorationRole:
        return m_icons.icon(completeEntry(index.row()));
    case Qt::TextAlignmentRole:
        // Titles start under their icon, whatever room the fixed cell leaves below them.
        return QVariant::fromValue(Qt::AlignHCenter | Qt::AlignTop);
    case Qt::ToolTipRole:
        return QDir::toNativeSeparators(info.path().displayPath());
    default:
        return {};
    }
}

bool FolderModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    emit renameRequested(entry(index).path(), value.toString());
    return false;
}

Qt::ItemFlags FolderModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable |
                      Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
    // The kind is known without reading the rest of the entry.
    if (index.row() < m_entries.size() && m_entries.at(index.row()).isDir())
        f |= Qt::ItemIsDropEnabled;
    return f;
}

QStringList FolderModel::mimeTypes() const
{
    return {u"text/uri-list"_s, SourceFormat};
}

QMimeData* FolderModel::mimeData(const QModelIndexList& indexes) const
{
    QList<NativePath> paths;
    for (const QModelIndex& index : indexes)
        paths << entry(index).path();
    QMimeData* data = FileClipboard::encode(paths, false);
    data->setData(SourceFormat, m_folder.bytes());
    return data;
}

Qt::DropActions FolderModel::supportedDragActions() const
{
    return Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
}

Qt::DropActions FolderModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}
