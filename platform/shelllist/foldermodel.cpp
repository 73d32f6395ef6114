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

namespace {

bool sameState(const QFileInfo& a, const QFileInfo& b)
{
    return a.isDir() == b.isDir() && a.isSymLink() == b.isSymLink() && a.size() == b.size() &&
           a.lastModified() == b.lastModified() && a.permissions() == b.permissions();
}

} // namespace

FolderModel::FolderModel(QObject* parent) : QAbstractListModel(parent)
{
    m_coalesce.setSingleShot(true);
    m_coalesce.setInterval(CoalesceMs);
    connect(&m_coalesce, &QTimer::timeout, this, &FolderModel::applyPending);
    connect(&m_watcher, &FolderWatcher::removed, this, &FolderModel::onRemoved);
    connect(&m_watcher, &FolderWatcher::changed, this, &FolderModel::onChanged);
    connect(&m_watcher, &FolderWatcher::folderChanged, this, &FolderModel::onFolderChanged);
}

void FolderModel::setFolder(const QString& path)
{
    m_watcher.watch({});
    m_coalesce.stop();
    m_pending.clear();
    beginResetModel();
    m_folder = path;
    m_entries.clear();
    m_listed = false;
    endResetModel();
}

bool FolderModel::ensureListed()
{
    if (m_listed)
        return false;
    if (!QFileInfo(m_folder).isDir()) {
        emit folderVanished();
        return false;
    }
    // Watch first: a change while the listing runs is then seen, not lost.
    m_watcher.watch(m_folder);
    const QFileInfoList entries = listFolder();
    beginResetModel();
    m_entries = entries;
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
    if (!QFileInfo(m_folder).isDir()) {
        emit folderVanished();
        return;
    }
    merge(listFolder(), [](const QString&) { return true; });
}

QFileInfoList FolderModel::listFolder()
{
    QString error;
    QFileInfoList entries = FolderListing::list(m_folder, &error);
    if (!error.isEmpty())
        error = tr("The contents of “%1” cannot be shown: %2.")
                    .arg(QDir::toNativeSeparators(m_folder), error);
    if (error != m_error) {
        m_error = error;
        emit listingErrorChanged();
    }
    return entries;
}

void FolderModel::onRemoved(const QString& name)
{
    removeRowsWhere([&name](const QFileInfo& entry) { return entry.fileName() == name; });
}

void FolderModel::onChanged(const QString& name)
{
    if (name.startsWith(u'.') && name != u".hidden"_s)
        return;
    m_pending.insert(name);
    if (!m_coalesce.isActive()) {
        m_coalesce.start();
        emit changesPending();
    }
}

void FolderModel::onFolderChanged()
{
    if (!QFileInfo(m_folder).isDir())
        emit folderVanished();
    else
        refresh();
}

void FolderModel::applyPending()
{
    // Another list of hidden names can hide or show any entry.
    if (m_pending.contains(u".hidden"_s)) {
        refresh();
        return;
    }
    const QSet<QString> names = std::exchange(m_pending, {});
    merge(FolderListing::entries(m_folder, QStringList(names.begin(), names.end())),
          [&names](const QString& name) { return names.contains(name); });
}

void FolderModel::removeRowsWhere(const std::function<bool(const QFileInfo&)>& gone)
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

void FolderModel::merge(const QFileInfoList& fresh,
                        const std::function<bool(const QString&)>& covers)
{
    QHash<QString, const QFileInfo*> byName;
    byName.reserve(fresh.size());
    for (const QFileInfo& entry : fresh)
        byName.insert(entry.fileName(), &entry);
    // Gone, or a file that became a folder (or back), which sorts elsewhere: out, and in anew.
    removeRowsWhere([&](const QFileInfo& entry) {
        if (!covers(entry.fileName()))
            return false;
        const QFileInfo* now = byName.value(entry.fileName());
        return !now || now->isDir() != entry.isDir();
    });

    QFileInfoList added;
    for (qsizetype row = 0; row < m_entries.size(); ++row) {
        const QFileInfo* now = byName.take(m_entries[row].fileName());
        if (now && !sameState(*now, m_entries[row])) {
            m_entries[row] = *now;
            emit dataChanged(index(int(row)), index(int(row)));
        }
    }
    for (const QFileInfo& entry : fresh) {
        if (byName.contains(entry.fileName()))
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
        m_entries.insert(row, count, QFileInfo());
        for (qsizetype i = 0; i < count; ++i)
            m_entries[row + i] = added[first + i];
        endInsertRows();
        row += count;
        first = end;
    }
}

QFileInfo FolderModel::fileInfo(const QModelIndex& index) const
{
    return index.isValid() && index.row() < m_entries.size() ? m_entries[index.row()] : QFileInfo();
}

QModelIndex FolderModel::indexOf(const QString& path) const
{
    const QString name = QFileInfo(path).fileName();
    for (qsizetype row = 0; row < m_entries.size(); ++row) {
        if (m_entries[row].fileName() == name)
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
    const QFileInfo info = fileInfo(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return info.fileName();
    case Qt::DecorationRole:
        return m_icons.icon(info);
    case Qt::TextAlignmentRole:
        // Titles start under their icon, whatever room the fixed cell leaves below them.
        return QVariant::fromValue(Qt::AlignHCenter | Qt::AlignTop);
    case Qt::ToolTipRole:
        return QDir::toNativeSeparators(info.absoluteFilePath());
    default:
        return {};
    }
}

bool FolderModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    emit renameRequested(fileInfo(index).absoluteFilePath(), value.toString());
    return false;
}

Qt::ItemFlags FolderModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable |
                      Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
    if (fileInfo(index).isDir())
        f |= Qt::ItemIsDropEnabled;
    return f;
}

QStringList FolderModel::mimeTypes() const
{
    return {u"text/uri-list"_s, SourceFormat};
}

QMimeData* FolderModel::mimeData(const QModelIndexList& indexes) const
{
    QStringList paths;
    for (const QModelIndex& index : indexes)
        paths << fileInfo(index).absoluteFilePath();
    QMimeData* data = FileClipboard::encode(paths, false);
    data->setData(SourceFormat, m_folder.toUtf8());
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
