// SPDX-License-Identifier: GPL-3.0-or-later
#include "foldermodel.h"

#include "fileclipboard.h"
#include "folderlisting.h"

#include <QDir>
#include <QMimeData>
#include <algorithm>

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
    connect(&m_coalesce, &QTimer::timeout, this, &FolderModel::refresh);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FolderModel::onFolderChanged);
}

void FolderModel::setFolder(const QString& path)
{
    if (!m_folder.isEmpty())
        m_watcher.removePath(m_folder);
    m_coalesce.stop();
    beginResetModel();
    m_folder = path;
    m_entries = listFolder();
    endResetModel();
    m_watcher.addPath(path);
}

void FolderModel::refresh()
{
    m_coalesce.stop();
    if (!QFileInfo(m_folder).isDir()) {
        emit folderVanished();
        return;
    }
    apply(listFolder());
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

void FolderModel::onFolderChanged()
{
    if (!QFileInfo(m_folder).isDir()) {
        emit folderVanished();
        return;
    }
    const QFileInfoList fresh = listFolder();
    removeMissing(fresh);
    // Anything left to do is an addition or a change: those wait.
    bool pending = fresh.size() != m_entries.size();
    for (qsizetype i = 0; !pending && i < fresh.size(); ++i)
        pending =
            fresh[i].fileName() != m_entries[i].fileName() || !sameState(fresh[i], m_entries[i]);
    if (pending && !m_coalesce.isActive()) {
        m_coalesce.start();
        emit changesPending();
    }
}

void FolderModel::removeMissing(const QFileInfoList& fresh)
{
    QHash<QString, bool> kinds;
    for (const QFileInfo& e : fresh)
        kinds.insert(e.fileName(), e.isDir());
    for (qsizetype row = m_entries.size() - 1; row >= 0; --row) {
        const auto kind = kinds.constFind(m_entries[row].fileName());
        // A file that became a folder (or back) sorts elsewhere: remove it and add it anew.
        if (kind == kinds.constEnd() || *kind != m_entries[row].isDir()) {
            beginRemoveRows({}, int(row), int(row));
            m_entries.removeAt(row);
            endRemoveRows();
        }
    }
}

void FolderModel::apply(const QFileInfoList& fresh)
{
    removeMissing(fresh);
    QHash<QString, qsizetype> known;
    for (qsizetype row = 0; row < m_entries.size(); ++row)
        known.insert(m_entries[row].fileName(), row);
    for (const QFileInfo& entry : fresh) {
        const auto found = known.constFind(entry.fileName());
        if (found != known.constEnd()) {
            if (!sameState(m_entries[*found], entry)) {
                m_entries[*found] = entry;
                const QModelIndex changed = index(int(*found));
                emit dataChanged(changed, changed);
            }
            continue;
        }
        const auto at =
            std::lower_bound(m_entries.begin(), m_entries.end(), entry, &FolderListing::before);
        const int row = int(at - m_entries.begin());
        beginInsertRows({}, row, row);
        m_entries.insert(row, entry);
        endInsertRows();
        for (auto it = known.begin(); it != known.end(); ++it) {
            if (*it >= row)
                ++*it;
        }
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
