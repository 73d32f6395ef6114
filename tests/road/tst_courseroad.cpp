// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/codepage.h"
#include "platform/player/player.h"
#include "tests/support/roadfixture.h"
#include "tests/support/screenpixels.h"
#include "tests/support/testhttpserver.h"
#include "window/chaptertreeview.h"
#include "window/mainform.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// The one message expected whenever a course package cannot be extracted.
const QString kNoData = u"未能取得有效数据"_s;

// Course1's package, the Flash course, with a unit heading between title and lessons.
const QString kFlashCourse = u"[韩语学习视频教程]FLASH版(50课).jpeg"_s;
// Lines end in CRLF. Leading tabs give each node its depth, and the text after "!@#$" is the movie
// address.
const QString kFlashChapters = u"韩语学习视频教程\r\n"
                               u"\t第一单元 发音\r\n"
                               u"\t\t第1课 元音!@#$ movies\\lesson1.swf\r\n"
                               u"\t\t第2课 辅音!@#$ movies\\lesson2.swf\r\n"
                               u"\t第二单元 问候\r\n"
                               u"\t\t第3课 你好!@#$ movies\\lesson3.swf\r\n"
                               u"附录\r\n"
                               u"\t单词表!@#$ words.swf\r\n"_s;
} // namespace

class TestCourseRoad : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void playerAreaStartsBlack();
    void loadsCourse();
    void extractionFailureKeepsTree_data();
    void extractionFailureKeepsTree();
    void sameCourseTwice();
    void levelErrorKeepsPartialTree();
    void playsChapter_data();
    void playsChapter();
    void headingToggles();
    void titleCollapses();
    void rowNotSelectedDoesNothing_data();
    void rowNotSelectedDoesNothing();
    void gbkNamedPackage_data();
    void gbkNamedPackage();
    void longLine_data();
    void longLine();

private:
    TForm1& form() { return *m_form; }
    void openForm();
    void clickCourse(QPushButton* button);
    // Clicks and double-clicks the row at rowPoint (viewport coordinates) as a person does,
    // with the mouse cursor resting at cursorPoint when the handler runs.
    void doubleClickRow(QPoint rowPoint, QPoint cursorPoint);
    void doubleClick(QTreeWidgetItem* item);
    QPoint rowCentre(QTreeWidgetItem* item) const;

    // cleanup() resets these in reverse order, so the form goes before the server and folder it
    // uses, and m_shown is created first so it catches every message.
    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<TestHttpServer> m_site;
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<ShownMessages> m_shown;
};

void TestCourseRoad::init()
{
    m_shown = std::make_unique<ShownMessages>();
    m_folder = std::make_unique<ProgramFolder>();
    m_site = std::make_unique<TestHttpServer>();
    m_folder->writeCourse(kFlashCourse, kFlashChapters);
    openForm();
}

void TestCourseRoad::cleanup()
{
    m_form.reset();
    m_site.reset();
    m_folder.reset();
    m_shown.reset();
}

void TestCourseRoad::openForm()
{
    // The form is made from the fixture's program file and the test server's address. It is then
    // switched to its second tab so the chapter tree is shown.
    m_form = std::make_unique<TForm1>(m_folder->programFile(), m_site->address());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QTabBar* tabs = m_form->LeftPC->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QCOMPARE(m_form->LeftPC->currentIndex(), 1);
    QVERIFY(QTest::qWaitForWindowExposed(m_form->episodeTV));
    // Starting the form must raise no error, or every later check of m_shown would be muddled.
    QVERIFY(m_shown->errors.isEmpty());
}

void TestCourseRoad::clickCourse(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestCourseRoad::doubleClickRow(QPoint rowPoint, QPoint cursorPoint)
{
    QWidget* viewport = form().episodeTV->viewport();
    const QPoint cursor = viewport->mapToGlobal(cursorPoint);
    // The cursor is moved and then waited on until the platform reports it there, because the
    // handler reads the cursor's place rather than the click's.
    QCursor::setPos(cursor);
    QTRY_COMPARE(QCursor::pos(), cursor);
    // The single click first selects the row, as the press before a person's double-click would.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, rowPoint);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, rowPoint);
}

QPoint TestCourseRoad::rowCentre(QTreeWidgetItem* item) const
{
    return m_form->episodeTV->visualItemRect(item).center();
}

void TestCourseRoad::doubleClick(QTreeWidgetItem* item)
{
    QVERIFY(item);
    doubleClickRow(rowCentre(item), rowCentre(item));
}

// The playback area stands out from the page even before the first lesson.
void TestCourseRoad::playerAreaStartsBlack()
{
    // Three points are sampled: a corner, the centre and the bottom-right pixel. All must be pure
    // black before any lesson plays.
    const QImage area = form().Player->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (const QPoint p : {QPoint(5, 5), area.rect().center(), area.rect().bottomRight()})
        QCOMPARE(QColor(area.pixel(p)), QColor(Qt::black));
    QCOMPARE(form().Player->state(), Player::State::Idle);
}

void TestCourseRoad::loadsCourse()
{
    clickCourse(form().Course1);
    QVERIFY(m_shown->messages.isEmpty());
    QVERIFY(m_shown->errors.isEmpty());
    // Only the first root is expanded; node texts are the whole lines, marker and address kept.
    const QStringList expected = {u"韩语学习视频教程+"_s,
                                  u"\t第一单元 发音"_s,
                                  u"\t\t第1课 元音!@#$ movies\\lesson1.swf"_s,
                                  u"\t\t第2课 辅音!@#$ movies\\lesson2.swf"_s,
                                  u"\t第二单元 问候"_s,
                                  u"\t\t第3课 你好!@#$ movies\\lesson3.swf"_s,
                                  u"附录"_s,
                                  u"\t单词表!@#$ words.swf"_s};
    QCOMPARE(outline(*form().episodeTV), expected);
    QVERIFY(form().episodeTV->updatesEnabled());
    // The connecting lines are dotted lines: no filled shape beside the last child of a branch.
    const QImage tree = form().episodeTV->viewport()->grab().toImage();
    // Counts pure black pixels in the tree's viewport. Any filled mark beside a branch's last
    // child would make this nonzero.
    qsizetype black = 0;
    for (int y = 0; y < tree.height(); ++y)
        for (int x = 0; x < tree.width(); ++x)
            black += tree.pixelColor(x, y) == Qt::black;
    QCOMPARE(black, 0);
    // The scratch file holds the payload as it was, still enciphered.
    QVERIFY(QFile::exists(m_folder->filePath(u"tmp/98981293.amg"_s)));
}

void TestCourseRoad::extractionFailureKeepsTree_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("package absent") << u"absent"_s;
    QTest::newRow("tmp folder missing") << u"no tmp"_s;
    QTest::newRow("trailer larger than the file") << u"bad trailer"_s;
}

void TestCourseRoad::extractionFailureKeepsTree()
{
    QFETCH(QString, failure);
    clickCourse(form().Course1);
    const QStringList before = outline(*form().episodeTV);
    QVERIFY(!before.isEmpty());

    QPushButton* button = form().Course2;
    const QString package = m_folder->filePath(u"myfav/"_s + button->property("Hint").toString());
    // "absent" writes nothing, so Course2's package is simply missing. "no tmp" writes a valid
    // package but removes the scratch folder that extraction needs.
    if (failure == u"no tmp"_s) {
        m_folder->writeCourse(button->property("Hint").toString(),
                              u"另一门课\n\t第1课!@#$ x.swf"_s);
        QVERIFY(QDir(m_folder->filePath(u"tmp"_s)).removeRecursively());
    } else if (failure == u"bad trailer"_s) {
        QFile file(package);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The length is given explicitly because the literal holds zero bytes that would cut a
        // string-based write short. Its 15 bytes are the file.
        file.write("\xFF\xD8 picture \x00\x10\x00\x00", 15);
    }
    clickCourse(button);
    // Exactly one message, and the tree from Course1 is left untouched.
    QCOMPARE(m_shown->messages, QStringList{kNoData});
    QVERIFY(m_shown->errors.isEmpty());
    QCOMPARE(outline(*form().episodeTV), before);
}

void TestCourseRoad::sameCourseTwice()
{
    clickCourse(form().Course1);
    const QStringList first = outline(*form().episodeTV);
    // The learner opens other branches and selects a lesson, then picks the course again.
    doubleClick(findNode(*form().episodeTV, u"第一单元"_s));
    doubleClick(findNode(*form().episodeTV, u"附录"_s));
    QVERIFY(findNode(*form().episodeTV, u"附录"_s)->isExpanded());
    clickCourse(form().Course1);
    QCOMPARE(outline(*form().episodeTV), first);
    QCOMPARE(first.filter(u"+"_s), QStringList{u"韩语学习视频教程+"_s});
    QVERIFY(m_shown->messages.isEmpty());
    QVERIFY(m_shown->errors.isEmpty());
}

void TestCourseRoad::levelErrorKeepsPartialTree()
{
    clickCourse(form().Course1);
    // The third line jumps from one tab to three. That level is what the error reports.
    m_folder->writeCourse(form().Course3->property("Hint").toString(),
                          u"Speak Korean\n\t第1课!@#$ a.swf\n\t\t\t第2课!@#$ b.swf\n\t第3课"_s);
    clickCourse(form().Course3);
    // No period after the closing quote, which sorts below it.
    QCOMPARE(m_shown->errors, QStringList{u"Invalid level (3) for item \"第2课!@#$ b.swf\""_s});
    QVERIFY(m_shown->messages.isEmpty());
    // The lines before the bad one stay, the rest of the old course is gone, nothing expanded.
    QCOMPARE(outline(*form().episodeTV), (QStringList{u"Speak Korean"_s, u"\t第1课!@#$ a.swf"_s}));
    QVERIFY(form().episodeTV->updatesEnabled());
}

void TestCourseRoad::playsChapter_data()
{
    QTest::addColumn<QByteArray>("entry"); // a lesson line in GB18030, without its TAB
    QTest::addColumn<QString>("movie");
    QTest::newRow("blanks around the address")
        << QByteArray("Lesson 1!@#$ \t movies\\lesson1.swf \t ") << u"movies\\lesson1.swf"_s;
    // The address is split at the first marker only, so a later marker stays in the address.
    QTest::newRow("marker twice") << QByteArray("a!@#$b!@#$c") << u"b!@#$c"_s;
    QTest::newRow("address in code page 936")
        << QByteArray::fromStdString(Utf8ToGb18030("第2课!@#$视频\\第二课.flv"))
        << u"视频\\第二课.flv"_s;
    QTest::newRow("address in Korean")
        << QByteArray::fromStdString(Utf8ToGb18030("제3과!@#$영상/인사 안녕.webm"))
        << u"영상/인사 안녕.webm"_s;
    // Blanks and tabs are trimmed around the address. Nothing but blanks gives an empty movie.
    QTest::newRow("only blanks after the marker") << QByteArray("Lesson 3!@#$  ") << QString();
}

void TestCourseRoad::playsChapter()
{
    QFETCH(QByteArray, entry);
    QFETCH(QString, movie);
    m_folder->writeCourseBytes("Speak Korean.jpeg", "Speak Korean\r\n\t" + entry + "\r\n\tnext");
    clickCourse(form().Course3);
    QTreeWidgetItem* lesson = form().episodeTV->topLevelItem(0)->child(0);
    // A point at the far right of the row, away from the text, counts as the row.
    const QPoint right(form().episodeTV->viewport()->width() - 3, rowCentre(lesson).y());
    doubleClickRow(right, right);
    QCOMPARE(form().Player->movie(), movie);
    // Checked for every row, including the empty address, so any lesson line leads to a play
    // request.
    QVERIFY(form().Player->state() != Player::State::Idle); // told to play
    // Movies are found relative to the program folder, given with a trailing slash.
    QCOMPARE(form().Player->baseDir(), m_folder->path() + u'/');
    QVERIFY(m_shown->errors.isEmpty());
}

void TestCourseRoad::headingToggles()
{
    clickCourse(form().Course1);
    QTreeWidgetItem* unit = findNode(*form().episodeTV, u"第一单元"_s);
    QVERIFY(!unit->isExpanded());
    // A heading's double-click only toggles it and makes it current. The checks below show the
    // player is never asked to play.
    doubleClick(unit);
    QVERIFY(unit->isExpanded());
    QCOMPARE(form().episodeTV->currentItem(), unit);
    doubleClick(unit);
    QVERIFY(!unit->isExpanded());
    QCOMPARE(form().Player->movie(), QString());
    QCOMPARE(form().Player->state(), Player::State::Idle);
}

void TestCourseRoad::titleCollapses()
{
    clickCourse(form().Course1);
    QTreeWidgetItem* title = form().episodeTV->topLevelItem(0);
    QVERIFY(title->isExpanded());
    doubleClick(title);
    QVERIFY(!title->isExpanded());
    QCOMPARE(form().Player->state(), Player::State::Idle);
}

void TestCourseRoad::rowNotSelectedDoesNothing_data()
{
    QTest::addColumn<QString>("cursorAt");
    QTest::addColumn<QString>("movie");
    QTest::newRow("cursor on the pressed chapter") << u"pressed"_s << u"a.swf"_s;
    QTest::newRow("cursor on another chapter") << u"other"_s << QString();
    QTest::newRow("cursor below the last row") << u"below"_s << QString();
    QTest::newRow("cursor outside the tree") << u"outside"_s << QString();
}

// The mouse may have moved on by the time the double-click is handled: what counts is the node
// under the cursor, and only when it is the selected one.
void TestCourseRoad::rowNotSelectedDoesNothing()
{
    QFETCH(QString, cursorAt);
    QFETCH(QString, movie);
    m_folder->writeCourse(u"Speak Korean.jpeg"_s, u"Speak Korean\n\tA!@#$ a.swf\n\tB!@#$ b.swf"_s);
    clickCourse(form().Course3);
    QTreeWidgetItem* pressed = findNode(*form().episodeTV, u"A"_s);
    const QWidget* viewport = form().episodeTV->viewport();
    // "below" is 5 pixels above the viewport's bottom, under both rows of this two-lesson course.
    // "outside" is 40 pixels past the viewport's right edge.
    QPoint cursor = rowCentre(pressed);
    if (cursorAt == u"other"_s)
        cursor = rowCentre(findNode(*form().episodeTV, u"B"_s));
    else if (cursorAt == u"below"_s)
        cursor = QPoint(10, viewport->height() - 5);
    else if (cursorAt == u"outside"_s)
        cursor = QPoint(viewport->width() + 40, cursor.y());
    doubleClickRow(rowCentre(pressed), cursor);
    // The first click selected the pressed row in every case, so only the cursor's place decides
    // whether it plays.
    QCOMPARE(form().episodeTV->currentItem(), pressed);
    QCOMPARE(form().Player->movie(), movie);
    // The player leaves Idle exactly when a movie was taken.
    QCOMPARE(form().Player->state() == Player::State::Idle, movie.isEmpty());
}

void TestCourseRoad::gbkNamedPackage_data()
{
    QTest::addColumn<bool>("alsoUtf8");
    QTest::newRow("only the Windows name") << false;
    QTest::newRow("both names, the UTF-8 one wins") << true;
}

void TestCourseRoad::gbkNamedPackage()
{
    QFETCH(bool, alsoUtf8);
    const QString hint = form().Course13->property("Hint").toString();
    const QByteArray chapters =
        QByteArray::fromStdString(Utf8ToGb18030("实用韩语单词\n\t第1课!@#$ w.swf"));
    // The package name is written in GB18030 bytes, as a Windows copy would name it. With alsoUtf8
    // a file under the UTF-8 name exists as well and is the one read.
    m_folder->writeCourseBytes(QByteArray::fromStdString(Utf8ToGb18030(hint.toStdString())),
                               chapters);
    if (alsoUtf8)
        m_folder->writeCourse(hint, u"UTF-8 名称的课程"_s);
    clickCourse(form().Course13);
    QVERIFY(m_shown->messages.isEmpty());
    QCOMPARE(outline(*form().episodeTV),
             alsoUtf8 ? QStringList{u"UTF-8 名称的课程"_s}
                      : (QStringList{u"实用韩语单词+"_s, u"\t第1课!@#$ w.swf"_s}));
}

void TestCourseRoad::longLine_data()
{
    QTest::addColumn<QByteArray>("title"); // GB18030, before the marker
    const QByteArray lesson = QByteArray::fromStdString(Utf8ToGb18030("课"));
    // 2,500,000 two-byte characters make 5,000,000 bytes.
    QTest::newRow("5 MB of two-byte characters") << lesson.repeated(2'500'000);
    // An odd byte first puts the cut in the middle of a character.
    QTest::newRow("5 MB after an odd byte") << "a" + lesson.repeated(2'500'000);
    // Single-byte characters give the longest text, 5,000,000 characters.
    QTest::newRow("5 MB of ASCII") << QByteArray(5'000'000, 'x');
    // Four bytes a character, and four bytes for two UTF-16 units.
    QTest::newRow("5 MB of Hangul")
        << QByteArray::fromStdString(Utf8ToGb18030("한")).repeated(1'250'000);
    QTest::newRow("5 MB of emoji")
        << QByteArray::fromStdString(Utf8ToGb18030("😀")).repeated(1'250'000);
}

// A chapter line of megabytes: the tree shows its start, cut short, while the movie address is
// taken from the whole line.
void TestCourseRoad::longLine()
{
    QFETCH(QByteArray, title);
    m_folder->writeCourseBytes("Speak Korean.jpeg",
                               "Speak Korean\r\n\t" + title + "!@#$ movies\\long.swf\r\n\tnext");
    clickCourse(form().Course3);
    QVERIFY(m_shown->errors.isEmpty());
    QTreeWidgetItem* lesson = form().episodeTV->topLevelItem(0)->child(0);
    QVERIFY(lesson);
    const QString shown = lesson->text(0);
    // The shown text is at most 4000 characters and ends in an ellipsis.
    QVERIFY2(shown.size() <= 4000, qPrintable(QString::number(shown.size())));
    QVERIFY(shown.endsWith(u'\u2026'));
    // Decoding the first 16000 bytes covers the shown start in every row. For example, 16000 bytes
    // of Hangul is 4000 characters, against at most 3999 shown before the ellipsis.
    const QString start = QString::fromStdString(Gb18030ToUtf8(title.first(16000).toStdString()));
    QVERIFY(start.startsWith(shown.chopped(1)));
    // The line after the huge one is still read as its own lesson.
    QCOMPARE(form().episodeTV->topLevelItem(0)->child(1)->text(0), u"next"_s);
    saveScreenshot(form(), u"long-line-"_s + QString::fromLatin1(QTest::currentDataTag()));
    // The tree draws only about what fits of a row's text, and exactly as the style's own elision
    // of the whole text does.
    QAbstractItemDelegate* const own = form().episodeTV->itemDelegate();
    const QImage drawn = form().episodeTV->viewport()->grab().toImage();
    QStyledItemDelegate plain;
    form().episodeTV->setItemDelegate(&plain);
    const QImage plainDrawn = form().episodeTV->viewport()->grab().toImage();
    form().episodeTV->setItemDelegate(own);
    QCOMPARE(drawn, plainDrawn);

    doubleClick(lesson);
    // The address is found at the end of the full line, past the part cut off in the tree.
    QCOMPARE(form().Player->movie(), u"movies\\long.swf"_s);
}

LUMETRA_ROAD_TEST_MAIN(TestCourseRoad)
#include "tst_courseroad.moc"
