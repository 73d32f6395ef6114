// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fileicons.h"
#include "folderentry.h"
#include "folderlisting.h"
#include "folderwatcher.h"

#include <QAbstractListModel>
#include <QSet>
#include <QTimer>
#include <functional>

// The entries of one folder in file-manager order, following the folder by itself: removed
// entries go at once, other changes are gathered for a moment and then applied together, as
// one sorted merge that looks only at the entries that changed.
class FolderModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int CoalesceMs = 600;
    // The format that marks a drag as coming from this model.
    static const QString SourceFormat;

    explicit FolderModel(QObject* parent = nullptr);

    // Shows the folder, which must exist. It is listed when first needed (see ensureListed).
    void setFolder(const NativePath& path);
    // Lists the folder now unless it was since setFolder; true when it did.
    bool ensureListed();
    const NativePath& folder() const { return m_folder; }
    // Applies every change of the folder now.
    void refresh();
    bool hasPendingChanges() const { return m_coalesce.isActive(); }
    // Why the folder's entries cannot be shown, or empty when they are.
    QString listingError() const { return m_error; }

    FolderEntry entry(const QModelIndex& index) const;
    QModelIndex indexOf(const NativePath& path) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;

signals:
    // An entry was given a new name in place; the owner performs it.
    void renameRequested(const NativePath& path, const QString& newName);
    // The watcher saw a change that waits for the coalescing delay.
    void changesPending();
    // The shown folder itself is gone.
    void folderVanished();
    // The folder became readable or unreadable; listingError() tells which.
    void listingErrorChanged();

private:
    void onRemoved(const QList<QByteArray>& names);
    void onChanged(const QByteArray& name);
    void onFolderChanged();
    void applyPending();
    // Brings the rows in line with `fresh`, which speaks for the names `covers` accepts: rows
    // for the names it lacks go, the others are updated or inserted, in runs of rows.
    void merge(const QList<FolderEntry>& fresh,
               const std::function<bool(const QByteArray&)>& covers);
    void removeRowsWhere(const std::function<bool(const FolderEntry&)>& gone);
    QList<FolderEntry> listFolder(FolderListing::Detail detail);
    // The row's entry with every attribute read.
    const FolderEntry& completeEntry(qsizetype row) const;

    NativePath m_folder;
    QString m_error;
    // Mutable: the first listing reads only what its order needs, and the rest of an entry is
    // read when the entry is first asked for (see FolderListing::Detail).
    mutable QList<FolderEntry> m_entries;
    bool m_listed = false;
    QSet<QByteArray> m_pending; // names changed since the last merge
    FolderWatcher m_watcher;
    QTimer m_coalesce;
    mutable FileIcons m_icons;
};
