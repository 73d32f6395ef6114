// SPDX-License-Identifier: GPL-3.0-or-later
#include "propertiesdialog.h"

#include "base/posixfile.h"
#include "fileicons.h"
#include "folderentry.h"
#include "folderlisting.h"
#include "localetext.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QMimeDatabase>
#include <QVBoxLayout>
#include <algorithm>
#include <fcntl.h>

using namespace Qt::StringLiterals;

namespace {

// Builds the nine-character owner, group, other string, each triple read, write, execute with '-'
// for a missing bit; ReadOwner|WriteOwner|ReadGroup|ReadOther gives "rw-r--r--".
QString permissionText(QFile::Permissions p)
{
    const auto bit = [p](QFile::Permission flag, QChar c) { return p & flag ? c : u'-'; };
    QString text;
    text += bit(QFile::ReadOwner, u'r');
    text += bit(QFile::WriteOwner, u'w');
    text += bit(QFile::ExeOwner, u'x');
    text += bit(QFile::ReadGroup, u'r');
    text += bit(QFile::WriteGroup, u'w');
    text += bit(QFile::ExeGroup, u'x');
    text += bit(QFile::ReadOther, u'r');
    text += bit(QFile::WriteOther, u'w');
    text += bit(QFile::ExeOther, u'x');
    return text;
}

// By name and content, the content read by the path's bytes without waiting on a special file.
QMimeType typeOf(const QMimeDatabase& mimes, const FolderEntry& info)
{
    // Only a regular file is opened to look at its content; folders, links to folders and special
    // files go straight to the name match below.
    if (info.isFile()) {
        RegularFile opened = OpenRegularFile(AT_FDCWD, info.path().c_str(), O_RDONLY);
        QFile file;
        if (opened.file.isValid() &&
            file.open(opened.file.get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            // The QFile now owns the descriptor (AutoCloseHandle) and closes it, so the opener
            // gives it up and it is not closed twice.
            opened.file.release();
            return mimes.mimeTypeForFileNameAndData(info.fileName(), &file);
        }
    }
    // Used when the item is not a regular file or could not be opened: the type comes from the
    // file name's extension alone, with nothing read from disk.
    return mimes.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
}

// The short form with the exact count beside it, unless the short form is the count.
QString sizeText(qint64 bytes)
{
    // Below 1024 bytes the short form already shows the exact count, so 500 gives only the short
    // text, while 2048 gives the short text followed by "(2,048 bytes)" in an English locale.
    if (bytes < 1024)
        return LocaleText::size(bytes);
    return PropertiesDialog::tr("%1 (%2 bytes)")
        .arg(LocaleText::size(bytes), QLocale().toString(bytes));
}

} // namespace

PropertiesDialog::PropertiesDialog(const FolderEntry& info, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("%1 Properties").arg(info.fileName()));
    auto* form = new QFormLayout;
    // Each value is found by its English key, whatever language its label is shown in.
    const auto add = [this, form](const QString& key, const QString& label, const QString& value) {
        // Each row's label has the dialog as its parent and carries the English key as its object
        // name, which is what value() looks up.
        auto* shown = new QLabel(value, this);
        shown->setObjectName(key);
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Only names and paths can be long; wrapping the short values would cramp them.
        shown->setWordWrap(key == u"Name"_s || key == u"Location"_s || key == u"Link to"_s);
        // The context string lets translators place or change the colon for their language.
        form->addRow(tr("%1:", "a label before its value").arg(label), shown);
    };

    FileIcons icons;
    auto* icon = new QLabel(this);
    icon->setPixmap(icons.icon(info).pixmap(48));
    // A row with a widget alone spans both columns, so the icon sits above the labelled rows.
    form->addRow(icon);

    const QMimeDatabase mimes;
    add(u"Name"_s, tr("Name"), info.fileName());
    add(u"Type"_s, tr("Type"), info.isDir() ? tr("Folder") : typeOf(mimes, info).comment());
    if (info.isSymLink())
        add(u"Link to"_s, tr("Link to"),
            QDir::toNativeSeparators(info.symLinkTarget().displayPath()));
    add(u"Location"_s, tr("Location"),
        QDir::toNativeSeparators(info.path().parent().displayPath()));
    if (info.isDir()) {
        QString unreadable;
        // A non-empty reason in unreadable means the listing failed; dot names are left out of the
        // count, so ".git", "a" and "b" give 2 items.
        const QList<QByteArray> names = FolderListing::names(info.path(), &unreadable);
        const auto count = std::count_if(names.begin(), names.end(), [](const QByteArray& name) {
            return !name.startsWith('.');
        });
        // Only exactly one item takes the singular; an empty folder reads "0 items".
        add(u"Contents"_s, tr("Contents"),
            !unreadable.isEmpty() ? tr("unknown (%1)").arg(unreadable)
            : count == 1          ? tr("1 item")
                                  : tr("%1 items").arg(count));
    } else {
        add(u"Size"_s, tr("Size"), sizeText(info.size()));
    }
    add(u"Modified"_s, tr("Modified"),
        LocaleText::dateTime(info.lastModified(), QLocale::LongFormat));
    add(u"Permissions"_s, tr("Permissions"),
        tr("%1 (owner %2, group %3)")
            .arg(permissionText(info.permissions()), info.owner(), info.group()));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Wide enough that a type, a size or a date reads on one line; long paths still wrap.
    setMinimumWidth(fontMetrics().averageCharWidth() * 56);
}

QString PropertiesDialog::value(const QString& label) const
{
    // Finds the row by its English key, so callers pass "Size", not the translated label; a row
    // that was never added, such as "Size" for a folder or "Link to" for a plain file, gives an
    // empty string.
    const auto* shown = findChild<QLabel*>(label);
    return shown ? shown->text() : QString();
}
