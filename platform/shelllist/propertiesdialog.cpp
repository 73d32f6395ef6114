// SPDX-License-Identifier: GPL-3.0-or-later
#include "propertiesdialog.h"

#include "fileicons.h"
#include "folderlisting.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QMimeDatabase>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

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

QString sizeText(qint64 bytes)
{
    const QLocale locale;
    return u"%1 (%2 bytes)"_s.arg(locale.formattedDataSize(bytes), locale.toString(bytes));
}

} // namespace

PropertiesDialog::PropertiesDialog(const QFileInfo& info, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(u"%1 Properties"_s.arg(info.fileName()));
    auto* form = new QFormLayout;
    const auto add = [this, form](const QString& label, const QString& value) {
        auto* shown = new QLabel(value, this);
        shown->setObjectName(label);
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Only names and paths can be long; wrapping the short values would cramp them.
        shown->setWordWrap(label == u"Name"_s || label == u"Location"_s || label == u"Link to"_s);
        form->addRow(label + u':', shown);
    };

    FileIcons icons;
    auto* icon = new QLabel(this);
    icon->setPixmap(icons.icon(info).pixmap(48));
    form->addRow(icon);

    const QMimeDatabase mimes;
    add(u"Name"_s, info.fileName());
    add(u"Type"_s, info.isDir() ? u"Folder"_s : mimes.mimeTypeForFile(info).comment());
    if (info.isSymLink())
        add(u"Link to"_s, QDir::toNativeSeparators(info.symLinkTarget()));
    add(u"Location"_s, QDir::toNativeSeparators(info.absolutePath()));
    if (info.isDir()) {
        const QString unreadable = FolderListing::readError(info.filePath());
        const auto count = QDir(info.filePath())
                               .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                               .size();
        add(u"Contents"_s, !unreadable.isEmpty() ? u"unknown (%1)"_s.arg(unreadable)
                           : count == 1          ? u"1 item"_s
                                                 : u"%1 items"_s.arg(count));
    } else {
        add(u"Size"_s, sizeText(info.size()));
    }
    add(u"Modified"_s, QLocale().toString(info.lastModified(), QLocale::LongFormat));
    add(u"Permissions"_s, u"%1 (owner %2, group %3)"_s.arg(permissionText(info.permissions()),
                                                           info.owner(), info.group()));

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
    const auto* shown = findChild<QLabel*>(label);
    return shown ? shown->text() : QString();
}
