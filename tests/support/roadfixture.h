// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/dialogs/application.h"
#include "platform/player/player.h"
#include "platform/process/processsetup.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

class QTreeWidget;
class TForm1;
class QTreeWidgetItem;

// A program folder laid out as the build lays out the runtime folder: myfav/, tmp/ and share/.
class ProgramFolder : public QTemporaryDir
{
public:
    ProgramFolder();
    ~ProgramFolder();
    QString programFile() const { return filePath(QStringLiteral("lumetra")); }
    // Writes a course package into myfav/ under its UTF-8 name; chapters are converted to
    // GB18030 unless given as bytes.
    void writeCourse(const QString& name, const QString& chapters) const;
    void writeCourseBytes(const QByteArray& fileName, const QByteArray& chapters) const;
    // Copies the demo content as the build lays it out: its packages into myfav/, its lessons
    // into a new movies/. False, with a warning naming the file, when a copy fails.
    [[nodiscard]] bool addDemoContent() const;
};

// While it lives, what the error display and the message dialog would show is collected here
// instead of blocking a test in a modal box.
class ShownMessages
{
public:
    ShownMessages();
    ~ShownMessages();
    ShownMessages(const ShownMessages&) = delete;
    ShownMessages& operator=(const ShownMessages&) = delete;

    QStringList errors;   // texts for the default error display
    QStringList messages; // texts for the simple message dialog
};

// The window on the folder, shown, active and on its course page; null when it never showed.
std::unique_ptr<TForm1> openCoursePage(const ProgramFolder& folder, const QString& siteAddress);

// The tree as text, one entry per node in tree order: TABs for its depth, its text, and "+"
// after an open branch.
QStringList outline(const QTreeWidget& tree);

// The node whose text starts with prefix, searched depth-first.
QTreeWidgetItem* findNode(const QTreeWidget& tree, const QString& prefix);

// Like QTEST_MAIN, with the program's own application object, made after the process is set up
// as the program does it.
#define LUMETRA_ROAD_TEST_MAIN(TestObject)                                                         \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        ProcessSetup::prepare();                                                                   \
        Application app(argc, argv);                                                               \
        Player::setFilesDir(QStringLiteral(LUMETRA_PLAYER_FILES_DIR));                             \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
