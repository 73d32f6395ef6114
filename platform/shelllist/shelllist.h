// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "nativepath.h"
#include "pathnotfounderror.h"

#include <QWidget>
#include <functional>
#include <memory>

class FileOperations;
class FolderModel;
class QAction;
class QUrl;
class ShellListView;
class ShellPrompts;

// A file list in large-icon view that behaves like the desktop's file manager: it opens,
// copies, moves, renames and trashes the learner's files, through the clipboard and by drag
// and drop too, and follows changes of the shown folder by itself.
class ShellList : public QWidget
{
    Q_OBJECT
public:
    explicit ShellList(QWidget* parent = nullptr);
    ~ShellList() override;

    // Shows the folder; throws PathNotFoundError when it does not exist.
    void showFolder(const QString& path);
    // Shows the computer's top level, the file system root.
    void showComputer();
    // The shown folder as a clean absolute path ("/" for the top level).
    QString folder() const;

    // Replaces the message boxes of file operations (tests answer them directly).
    void setPrompts(std::unique_ptr<ShellPrompts> prompts);
    // Replaces how files are opened with their program; returns false when none could be.
    void setFileOpener(std::function<bool(const QUrl&)> opener);

    // The selected items' paths as shown.
    QStringList selectedPaths() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showFolder(const NativePath& path);
    QList<NativePath> selection() const;
    void listShownFolder();
    void createActions();
    QAction* addAction(const QString& text, const QKeySequence& key, void (ShellList::*slot)());
    void showContextMenu(const QPoint& globalPos);
    void openSelection();
    void goUp();
    void cutSelection() { putOnClipboard(true); }
    void copySelection() { putOnClipboard(false); }
    void putOnClipboard(bool cut);
    void paste();
    void pasteInto(const NativePath& folder);
    void renameSelection();
    void trashSelection();
    void showProperties();
    void refresh();
    void rename(const NativePath& path, const QString& newName);
    void drop(const QList<NativePath>& paths, const NativePath& folder, bool internal);
    void leaveVanishedFolder();
    void selectPaths(const QList<NativePath>& paths);
    void report(const QString& message);

    FolderModel* m_model;
    ShellListView* m_view;
    std::unique_ptr<ShellPrompts> m_prompts;
    std::unique_ptr<FileOperations> m_operations;
    std::function<bool(const QUrl&)> m_opener;
    QAction* m_open = nullptr;
    QAction* m_cut = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_paste = nullptr;
    QAction* m_rename = nullptr;
    QAction* m_trash = nullptr;
    QAction* m_properties = nullptr;
};
