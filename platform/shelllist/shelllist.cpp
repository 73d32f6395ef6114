// SPDX-License-Identifier: GPL-3.0-or-later
#include "shelllist.h"

#include "dialogprompts.h"
#include "fileclipboard.h"
#include "fileoperations.h"
#include "foldermodel.h"
#include "propertiesdialog.h"
#include "renamedelegate.h"
#include "shelllistview.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Cell geometry in pixels, used for both the view's grid and the delegate's fixed item size.
constexpr int iconSize = 48;
constexpr int cellWidth = 104;
constexpr int titleLines = 3;
constexpr int cellSpacing = 4;

} // namespace

// m_prompts is declared, and so built, before m_operations, which is given a reference to it;
// files open through the desktop's handler unless setFileOpener replaces it.
ShellList::ShellList(QWidget* parent)
    : QWidget(parent), m_model(new FolderModel(this)), m_view(new ShellListView(this)),
      m_prompts(std::make_unique<DialogPrompts>(this)),
      m_operations(std::make_unique<FileOperations>(*m_prompts)),
      m_opener([](const QUrl& url) { return QDesktopServices::openUrl(url); })
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    // The item-view font is what the desktop uses for icon titles; set it so that the
    // window's own font does not reach the list.
    m_view->setFont(QApplication::font("QAbstractItemView"));
    m_view->setIconSize(QSize(iconSize, iconSize));
    // Measured after setFont, so the cell height follows the item-view font rather than the
    // window's.
    const int lineHeight = m_view->fontMetrics().lineSpacing();
    // Room for the icon, its margins and the title lines; a longer title is elided.
    const QSize cell(cellWidth, iconSize + 20 + titleLines * lineHeight);
    m_view->setGridSize(cell);
    auto* delegate = new RenameDelegate(m_view);
    // The icon, the title lines and the style's margins around both: no room for a part line.
    delegate->setItemSize(QSize(cellWidth - cellSpacing, iconSize + titleLines * lineHeight + 6));
    m_view->setItemDelegate(delegate);
    // The view's selection model exists only once a model is set, and listShownFolder and the
    // slots below use it.
    m_view->setModel(m_model);

    connect(m_view, &ShellListView::openRequested, this, &ShellList::openSelection);
    connect(m_view, &ShellListView::upRequested, this, &ShellList::goUp);
    connect(m_view, &ShellListView::propertiesRequested, this, &ShellList::showProperties);
    connect(m_view, &ShellListView::contextMenuRequested, this, &ShellList::showContextMenu);
    connect(m_view, &ShellListView::filesDropped, this, &ShellList::drop);
    // Queued: the rename changes the rows while the editor is still committing.
    connect(m_model, &FolderModel::renameRequested, this, &ShellList::rename, Qt::QueuedConnection);
    connect(m_model, &FolderModel::folderVanished, this, &ShellList::leaveVanishedFolder);
    // Repaints the viewport so the listing error drawn by the view appears or goes away.
    connect(m_model, &FolderModel::listingErrorChanged, m_view->viewport(),
            qOverload<>(&QWidget::update));

    createActions();
    // The actions must exist before any folder is shown.
    showComputer();
}

ShellList::~ShellList() = default;

QAction* ShellList::addAction(const QString& text, const QKeySequence& key,
                              void (ShellList::*slot)())
{
    auto* action = new QAction(text, this);
    // Only an action with a key goes on the widget; its context makes the shortcut work while
    // focus is in the list or any of its children. Actions without a key are reached only from the
    // context menu.
    if (!key.isEmpty()) {
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        QWidget::addAction(action);
    }
    connect(action, &QAction::triggered, this, slot);
    return action;
}

void ShellList::createActions()
{
    m_open = addAction(tr("&Open"), {}, &ShellList::openSelection);
    m_cut = addAction(tr("Cu&t"), QKeySequence::Cut, &ShellList::cutSelection);
    m_copy = addAction(tr("&Copy"), QKeySequence::Copy, &ShellList::copySelection);
    m_paste = addAction(tr("&Paste"), QKeySequence::Paste, &ShellList::paste);
    m_rename = addAction(tr("Rena&me"), Qt::Key_F2, &ShellList::renameSelection);
    m_trash = addAction(tr("Move to T&rash"), QKeySequence::Delete, &ShellList::trashSelection);
    m_properties = addAction(tr("Propert&ies"), {}, &ShellList::showProperties);
    // Refresh has no menu entry, so only its shortcut is kept.
    addAction(tr("Refresh"), QKeySequence::Refresh, &ShellList::refresh);
}

void ShellList::showFolder(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isDir())
        throw PathNotFoundError(path);
    // A relative path is made absolute against the current directory before it is turned into a
    // native path.
    showFolder(NativePath::fromString(info.absoluteFilePath()));
}

void ShellList::showFolder(const NativePath& path)
{
    if (path.isEmpty() || !FolderEntry::read(path).isDir())
        throw PathNotFoundError(path.displayPath());
    m_model->setFolder(path.cleaned());
    // A list out of sight is listed when it is first shown, so start-up never waits for it.
    if (isVisible())
        listShownFolder();
}

void ShellList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    listShownFolder();
}

void ShellList::listShownFolder()
{
    if (m_model->ensureListed() && m_model->rowCount() > 0)
        m_view->selectionModel()->setCurrentIndex(m_model->index(0), QItemSelectionModel::Clear);
}

void ShellList::showComputer()
{
    showFolder(QDir::rootPath());
}

QString ShellList::folder() const
{
    return m_model->folder().displayPath();
}

void ShellList::setPrompts(std::unique_ptr<ShellPrompts> prompts)
{
    m_prompts = std::move(prompts);
    // The FileOperations built on the old prompts is replaced by one built on the new prompts.
    m_operations = std::make_unique<FileOperations>(*m_prompts);
}

void ShellList::setFileOpener(std::function<bool(const QUrl&)> opener)
{
    m_opener = std::move(opener);
}

QStringList ShellList::selectedPaths() const
{
    return displayPaths(selection());
}

QList<NativePath> ShellList::selection() const
{
    QModelIndexList indexes = m_view->selectionModel()->selectedIndexes();
    // Sorted so the paths follow row order, not the order the items were clicked in.
    std::sort(indexes.begin(), indexes.end());
    QList<NativePath> paths;
    for (const QModelIndex& index : indexes)
        paths << m_model->entry(index).path();
    return paths;
}

void ShellList::showContextMenu(const QPoint& globalPos)
{
    const QList<NativePath> selected = selection();
    // No menu appears when nothing is selected.
    if (selected.isEmpty())
        return;
    // Paste goes into a folder item, else into the shown folder.
    const FolderEntry clicked = m_model->entry(m_view->currentIndex());
    // Right-clicking a single folder pastes into it; with two or more items selected, pasting goes
    // into the shown folder.
    const NativePath pasteTarget =
        selected.size() == 1 && clicked.isDir() ? clicked.path() : m_model->folder();
    const bool canPaste =
        !FileClipboard::decode(QApplication::clipboard()->mimeData()).paths.isEmpty();

    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(m_open);
    menu->addSeparator();
    menu->addAction(m_cut);
    menu->addAction(m_copy);
    QAction* paste =
        menu->addAction(m_paste->text(), this, [this, pasteTarget] { pasteInto(pasteTarget); });
    paste->setShortcut(m_paste->shortcut());
    paste->setEnabled(canPaste);
    menu->addSeparator();
    // Rename is disabled while the menu shows several items and enabled again when the menu hides,
    // so F2 keeps working afterwards.
    m_rename->setEnabled(selected.size() == 1);
    menu->addAction(m_rename);
    menu->addAction(m_trash);
    menu->addSeparator();
    menu->addAction(m_properties);
    connect(menu, &QMenu::aboutToHide, this, [this] { m_rename->setEnabled(true); });
    menu->popup(globalPos);
}

void ShellList::openSelection()
{
    QStringList failed;
    NativePath folderToShow;
    for (const NativePath& path : selection()) {
        const FolderEntry info = FolderEntry::read(path);
        if (info.isDir()) {
            // A link to a folder opens its target.
            if (folderToShow.isEmpty())
                folderToShow = info.isSymLink() ? info.symLinkTarget() : path;
        } else if (!m_opener(path.url())) {
            failed << tr("Could not open “%1”: no program opens this kind of file.")
                          .arg(QDir::toNativeSeparators(path.displayPath()));
        }
    }
    if (!failed.isEmpty())
        report(failed.join(u'\n'));
    if (!folderToShow.isEmpty()) {
        try {
            showFolder(folderToShow);
        } catch (const PathNotFoundError& e) {
            // The folder or a link's target can vanish between the selection and showing it.
            report(QString::fromUtf8(e.what()));
        }
    }
}

void ShellList::goUp()
{
    const NativePath current = m_model->folder();
    if (current.bytes() == "/")
        return;
    showFolder(current.parent());
    // After going up, the folder just left is selected.
    selectPaths({current});
}

void ShellList::putOnClipboard(bool cut)
{
    const QList<NativePath> paths = selection();
    if (!paths.isEmpty())
        QApplication::clipboard()->setMimeData(FileClipboard::encode(paths, cut));
}

void ShellList::paste()
{
    pasteInto(m_model->folder());
}

void ShellList::pasteInto(const NativePath& target)
{
    const FileClipboard::Files files = FileClipboard::decode(QApplication::clipboard()->mimeData());
    if (files.paths.isEmpty())
        return;
    const QList<NativePath> arrived = m_operations->transfer(
        files.paths, target, files.cut ? FileOperations::Mode::Move : FileOperations::Mode::Copy);
    // What was cut is gone from its place now; pasting it again could only fail.
    if (files.cut && arrived.size() == files.paths.size())
        QApplication::clipboard()->clear();
    // The listing is refreshed first so the arrived items have rows to select.
    m_model->refresh();
    selectPaths(arrived);
}

void ShellList::drop(const QList<NativePath>& paths, const NativePath& target, bool internal)
{
    // Only a drag within the list onto one of its folders moves; every other drop copies.
    const bool move = internal && !target.isEmpty();
    const QList<NativePath> arrived =
        m_operations->transfer(paths, target.isEmpty() ? m_model->folder() : target,
                               move ? FileOperations::Mode::Move : FileOperations::Mode::Copy);
    m_model->refresh();
    selectPaths(arrived);
}

void ShellList::renameSelection()
{
    const QModelIndexList selected = m_view->selectionModel()->selectedIndexes();
    // Rename works on exactly one selected item, otherwise it does nothing.
    if (selected.size() != 1)
        return;
    m_view->setCurrentIndex(selected.first());
    m_view->edit(selected.first());
}

void ShellList::rename(const NativePath& path, const QString& newName)
{
    const bool renamed = m_operations->rename(path, newName);
    m_model->refresh();
    const bool same = newName.trimmed() == path.fileName();
    // Selects the new name only when the rename succeeded and the trimmed name differs; " a.txt "
    // for "a.txt" keeps the old path.
    selectPaths({renamed && !same ? path.parent().child(newName.trimmed().toUtf8()) : path});
}

void ShellList::trashSelection()
{
    const QList<NativePath> paths = selection();
    if (paths.isEmpty())
        return;
    m_operations->moveToTrash(paths);
    m_model->refresh();
}

void ShellList::showProperties()
{
    // The current item is used when it is selected; otherwise the first selected item, and with
    // nothing selected no dialog opens.
    QModelIndex index = m_view->currentIndex();
    if (!m_view->selectionModel()->isSelected(index)) {
        const QModelIndexList selected = m_view->selectionModel()->selectedIndexes();
        if (selected.isEmpty())
            return;
        index = selected.first();
    }
    // Fresh from the disk: the listing may be up to a coalescing delay old.
    auto* dialog = new PropertiesDialog(FolderEntry::read(m_model->entry(index).path()), this);
    // The dialog is not modal, and it is deleted when it closes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

void ShellList::refresh()
{
    m_model->refresh();
}

void ShellList::leaveVanishedFolder()
{
    // The nearest folder above that still exists; QDir::cdUp cannot climb through missing ones.
    NativePath path = m_model->folder();
    // With /a/b/c gone along with /a/b, both fail and /a is shown; the loop stops at "/".
    while (!FolderEntry::read(path).isDir() && path.bytes() != "/")
        path = path.parent();
    showFolder(path);
}

void ShellList::selectPaths(const QList<NativePath>& paths)
{
    QItemSelection selection;
    QModelIndex last;
    for (const NativePath& path : paths) {
        // Paths outside the shown folder are skipped, so pasting into a subfolder selects nothing.
        if (path.parent() != m_model->folder())
            continue;
        last = m_model->indexOf(path);
        if (last.isValid())
            selection.select(last, last);
    }
    // When no path has a row, the existing selection is left as it is.
    if (!last.isValid())
        return;
    m_view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the current item to the last path found without changing the selection just
    // made.
    m_view->selectionModel()->setCurrentIndex(last, QItemSelectionModel::NoUpdate);
    m_view->scrollTo(last);
}

void ShellList::report(const QString& message)
{
    // Goes through the prompts, so those set by setPrompts receive every failure message.
    m_prompts->reportFailure(message);
}
