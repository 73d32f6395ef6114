// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogprompts.h"

#include "folderentry.h"
#include "localetext.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Progress runs in permille so that sizes beyond int fit.
constexpr int progressSteps = 1000;

// Folders are named only as such, while files show their localized size and short modification
// time, so the user can tell the existing item from the incoming one.
QString describe(const FolderEntry& info)
{
    if (info.isDir())
        return DialogPrompts::tr("folder");
    return DialogPrompts::tr("%1, modified %2")
        .arg(LocaleText::size(info.size()),
             LocaleText::dateTime(info.lastModified(), QLocale::ShortFormat));
}

} // namespace

DialogPrompts::DialogPrompts(QWidget* parent) : m_parent(parent) {}

DialogPrompts::~DialogPrompts()
{
    // The dialog is a child of m_parent and may already be gone with it; QPointer then reads null,
    // and deleting null does nothing.
    delete m_progress.data();
}

ShellPrompts::ConflictChoice DialogPrompts::resolveConflict(const FolderEntry& incoming,
                                                            const FolderEntry& existing)
{
    QMessageBox box(QMessageBox::Question, tr("Name conflict"),
                    tr("“%1” already exists in “%2”.")
                        .arg(existing.fileName(),
                             QDir::toNativeSeparators(existing.path().parent().displayPath())),
                    QMessageBox::NoButton, m_parent);
    box.setInformativeText(
        tr("Existing: %1\nIncoming: %2").arg(describe(existing), describe(incoming)));
    QPushButton* replace = box.addButton(tr("&Replace"), QMessageBox::DestructiveRole);
    QPushButton* keep = box.addButton(tr("&Keep Both"), QMessageBox::AcceptRole);
    QPushButton* skip = box.addButton(tr("&Skip"), QMessageBox::RejectRole);
    box.addButton(QMessageBox::Cancel);
    // Enter picks Keep Both, which loses neither item.
    box.setDefaultButton(keep);
    box.exec();
    if (box.clickedButton() == replace)
        return ConflictChoice::Replace;
    if (box.clickedButton() == keep)
        return ConflictChoice::KeepBoth;
    if (box.clickedButton() == skip)
        return ConflictChoice::Skip;
    // The Cancel button, or closing the box another way, matches none of the three buttons and
    // ends the whole operation.
    return ConflictChoice::Cancel;
}

bool DialogPrompts::confirmTrash(const QStringList& paths)
{
    // One item is named in the question, several are counted: three paths give "Move these 3 items
    // to the trash?".
    const QString text =
        paths.size() == 1 ? tr("Move “%1” to the trash?").arg(QFileInfo(paths.first()).fileName())
                          : tr("Move these %1 items to the trash?").arg(paths.size());
    QMessageBox box(QMessageBox::Question, tr("Move to Trash"), text,
                    QMessageBox::Yes | QMessageBox::No, m_parent);
    if (paths.size() > 1) {
        QStringList names;
        for (const QString& path : paths)
            names << QFileInfo(path).fileName();
        box.setDetailedText(names.join(u'\n'));
        // At most five names are shown in the informative text. Seven items list five and end with
        // an ellipsis, while the detailed text holds all seven.
        box.setInformativeText(names.mid(0, 5).join(tr(", ")) +
                               (names.size() > 5 ? tr(", ") + u"…"_s : QString()));
    }
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void DialogPrompts::reportFailure(const QString& message)
{
    QMessageBox::warning(m_parent, tr("File operation failed"), message);
}

void DialogPrompts::beginProgress(const QString& title, qint64 total)
{
    m_total = total;
    delete m_progress.data();
    // The bar runs from 0 to progressSteps whatever the byte total, so totals beyond int still
    // fit.
    m_progress = new QProgressDialog(title + u"…"_s, tr("Cancel"), 0, progressSteps, m_parent);
    m_progress->setWindowTitle(title);
    m_progress->setWindowModality(Qt::WindowModal);
    // The dialog appears only when the work is estimated to last over a second, so quick copies
    // show nothing.
    m_progress->setMinimumDuration(1000);
    // Reaching the maximum must not close the dialog; endProgress deletes it instead.
    m_progress->setAutoClose(false);
    m_progress->setValue(0);
}

bool DialogPrompts::updateProgress(qint64 done)
{
    // Without a dialog, before beginProgress or after endProgress, the work never counts as
    // cancelled.
    if (!m_progress)
        return true;
    // The bytes done are scaled to permille: 300 of 1200 gives 250. A zero total counts as
    // complete.
    const int step = m_total > 0 ? int(done * progressSteps / m_total) : progressSteps;
    // The value is held below the maximum, so the bar never looks finished while work remains.
    m_progress->setValue(qMin(step, progressSteps - 1));
    return !m_progress->wasCanceled();
}

void DialogPrompts::endProgress()
{
    delete m_progress.data();
}
