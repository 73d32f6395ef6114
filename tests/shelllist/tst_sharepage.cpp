// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialogs/errordisplay.h"
#include "platform/shelllist/shelllist.h"
#include "platform/shelllist/shelllistview.h"
#include "testdir.h"
#include "tests/support/roadfixture.h"
#include "tests/support/screenpixels.h"
#include "window/mainform.h"

#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

class TestSharePage : public QObject
{
    Q_OBJECT
private slots:
    void listsShareWithMixedFiles();
};

// The shared-articles page of the window over a "share/" of a dozen mixed files; saved as a
// screenshot when LUMETRA_SCREENSHOT_DIR names a folder.
void TestSharePage::listsShareWithMixedFiles()
{
    const TestDir dir;
    // myfav and tmp sit beside share in the test folder.
    for (const char* sub : {"myfav", "tmp"})
        dir.createDir(QString::fromLatin1(sub));
    const QString share = dir.createDir(u"share"_s);
    dir.createFile(u"share/课件/第一课.txt"_s);
    dir.createFile(u"elsewhere/words/一.txt"_s);
    // 单词本 is a relative link from share to a folder outside it.
    QVERIFY(QFile::link(u"../elsewhere/words"_s, share + u"/单词本"_s));
    // Ten files, one hidden and one with a very long name.
    for (const QString& name :
         {u"学习笔记.txt"_s, u"韩语语法讲义.pdf"_s, u"首尔街景.jpg"_s, u"发音图表.png"_s,
          u"日常会话第一课.mp4"_s, u"动画课件.swf"_s, u"作业.doc"_s, u"资料包.zip"_s,
          u".hidden-notes"_s, u"韩国语能力考试（TOPIK）中级词汇与语法要点整理（第二版）.txt"_s})
        dir.createFile(u"share/"_s + name);

    QStringList errors;
    // setSink returns the old sink. It is restored right after the form is built, so only errors
    // raised during construction are collected.
    const auto previous = ErrorDisplay::setSink([&](const QString& text) { errors << text; });
    // An address where nothing listens: this page needs no site.
    TForm1 form(dir.at(u"lumetra"_s), u"http://127.0.0.1:9"_s);
    ErrorDisplay::setSink(previous);
    QVERIFY(errors.isEmpty());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Index 2 is the third page of LeftPC.
    form.LeftPC->setCurrentIndex(2);

    const auto* view = form.ShareExplorer->findChild<ShellListView*>();
    QVERIFY(view && view->isVisible());
    QCOMPARE(form.ShareExplorer->folder(), share);
    QStringList names;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        names << view->model()->index(row, 0).data().toString();
    // The 11 rows are the nine visible files, the 课件 folder and the 单词本 link. The hidden file is
    // not shown.
    QCOMPARE(names.size(), 11);
    QVERIFY(!names.contains(u".hidden-notes"_s));
    // The folder and the link to a folder come before every file.
    QCOMPARE(names.mid(0, 2), (QStringList{u"单词本"_s, u"课件"_s}));
    // The list fills its page.
    QCOMPARE(form.ShareExplorer->geometry(), form.spSkinTabSheet3->rect());

    saveScreenshot(form, u"page3-mixed"_s);
}

LUMETRA_ROAD_TEST_MAIN(TestSharePage)
#include "tst_sharepage.moc"
