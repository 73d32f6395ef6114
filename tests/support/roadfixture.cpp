// SPDX-License-Identifier: GPL-3.0-or-later
#include "roadfixture.h"

#include "base/codepage.h"
#include "course/util.h"
#include "platform/dialogs/errordisplay.h"
#include "platform/dialogs/messagedialog.h"
#include "window/mainform.h"

#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <filesystem>

using namespace Qt::StringLiterals;

namespace {
// A few bytes standing for the picture the packages start with.
constexpr std::string_view kPicture = "\xFF\xD8\xFF\xE0 not really a picture \xFF\xD9";

// Walks the subtree in pre-order and adds one line per node. Each line is depth TABs, the node's
// text, and "+" for an open branch. For example, an expanded root "A" with one child "B" gives
// "A+" and then "\tB".
void addOutline(const QTreeWidgetItem* item, int depth, QStringList& lines)
{
    // A node without children never gets "+", even when it is marked expanded, so "+" only marks a
    // branch whose children are actually shown.
    const bool open = item->childCount() > 0 && item->isExpanded();
    lines << QString(depth, u'\t') + item->text(0) + (open ? u"+"_s : QString());
    for (int i = 0; i < item->childCount(); ++i)
        addOutline(item->child(i), depth + 1, lines);
}

// Searches pre-order and depth-first: the node itself is tested before its children, and the first
// match is returned. A matching parent therefore wins over a matching descendant.
QTreeWidgetItem* find(QTreeWidgetItem* item, const QString& prefix)
{
    if (item->text(0).startsWith(prefix))
        return item;
    for (int i = 0; i < item->childCount(); ++i) {
        if (QTreeWidgetItem* found = find(item->child(i), prefix))
            return found;
    }
    return nullptr;
}
} // namespace

// Creates the three subfolders inside the fresh temporary folder, so the program finds the runtime
// layout when it starts on this folder.
ProgramFolder::ProgramFolder()
{
    for (const QString& sub : {u"myfav"_s, u"tmp"_s, u"share"_s})
        QDir(path()).mkdir(sub);
}

// QTemporaryDir cannot remove files whose names are not UTF-8, such as GBK names.
ProgramFolder::~ProgramFolder()
{
    // The error_code overload swallows removal failures, so a folder that cannot be fully removed
    // does not make the destructor throw.
    std::error_code ignored;
    // encodeName turns the path into the local 8-bit bytes the file system uses, and
    // std::filesystem then walks entries by their raw names.
    std::filesystem::remove_all(QFile::encodeName(path()).toStdString(), ignored);
}

void ProgramFolder::writeCourse(const QString& name, const QString& chapters) const
{
    // The name is encoded with the local file-name encoding, and the chapter text is converted
    // from UTF-8 to GB18030. Both then go through writeCourseBytes.
    writeCourseBytes(QFile::encodeName(name),
                     QByteArray::fromStdString(Utf8ToGb18030(chapters.toStdString())));
}

void ProgramFolder::writeCourseBytes(const QByteArray& fileName, const QByteArray& chapters) const
{
    // The path is joined as bytes, so a fileName in another encoding (for example GBK bytes)
    // reaches the file system unchanged.
    const std::string file = (QFile::encodeName(path() + u"/myfav/"_s) + fileName).toStdString();
    // The chapters are passed with an explicit size, so embedded NUL bytes in the list are kept.
    WritePackage(file, kPicture, std::string_view(chapters.constData(), chapters.size()));
}

bool ProgramFolder::addDemoContent() const
{
    const QString runDir = QStringLiteral(LUMETRA_RUN_DIR);
    // Copies every file that matches filters (an empty list matches all files). It removes each
    // target first because QFile::copy does not overwrite, and it stops at the first failed copy.
    const auto copyAll = [this](const QDir& from, const QString& to, const QStringList& filters) {
        for (const QString& name : from.entryList(filters, QDir::Files)) {
            const QString target = filePath(to + u'/' + name);
            QFile::remove(target);
            if (!QFile::copy(from.filePath(name), target)) {
                qWarning("cannot copy %s", qPrintable(from.filePath(name)));
                return false;
            }
        }
        return true;
    };
    // The && chain stops at the first failing step. QDir::mkdir returns false when movies/ already
    // exists, so a second call on the same folder returns false before copying lessons.
    return copyAll(QDir(runDir + u"/myfav"_s), u"myfav"_s, {u"*.jpeg"_s}) &&
           QDir(path()).mkdir(u"movies"_s) && copyAll(QDir(runDir + u"/movies"_s), u"movies"_s, {});
}

QStringList outline(const QTreeWidget& tree)
{
    QStringList lines;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        addOutline(tree.topLevelItem(i), 0, lines);
    return lines;
}

// Searches each top-level subtree completely before moving to the next, so the first match in tree
// order is returned.
QTreeWidgetItem* findNode(const QTreeWidget& tree, const QString& prefix)
{
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        if (QTreeWidgetItem* found = find(tree.topLevelItem(i), prefix))
            return found;
    }
    return nullptr;
}

ShownMessages::ShownMessages()
{
    // The sinks capture this, so they must not outlive the object; the destructor clears them.
    ErrorDisplay::setSink([this](const QString& text) { errors << text; });
    MessageDialog::setSink([this](const QString& text) { messages << text; });
}

ShownMessages::~ShownMessages()
{
    // Empty sinks are installed before the lists are destroyed, so later messages are not appended
    // to a destroyed object.
    ErrorDisplay::setSink({});
    MessageDialog::setSink({});
}

std::unique_ptr<TForm1> openCoursePage(const ProgramFolder& folder, const QString& siteAddress)
{
    auto form = std::make_unique<TForm1>(folder.programFile(), siteAddress);
    form->show();
    // If the window is never exposed, null is returned and the unique_ptr destroys the form.
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    form->activateWindow();
    QTabBar* tabs = form->LeftPC->tabBar();
    // Switches LeftPC to its second tab with a real mouse click at the tab's centre, so the switch
    // goes through the tab bar's own click handling.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    // The Player widget must be exposed after the switch; otherwise the page is treated as never
    // shown and null is returned.
    if (!QTest::qWaitForWindowExposed(form->Player))
        return nullptr;
    return form;
}
