// SPDX-License-Identifier: GPL-3.0-or-later
// The whole road with the demo content: a course button, the chapter tree, a lesson playing.
#include "platform/player/flashview.h"
#include "platform/player/mpvview.h"
#include "platform/player/player.h"
#include "tests/support/roadfixture.h"
#include "tests/support/screenpixels.h"
#include "tests/support/testhttpserver.h"
#include "window/chaptertreeview.h"
#include "window/mainform.h"

#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <cstdlib>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
const QString kRunDir = QStringLiteral(LUMETRA_RUN_DIR);
constexpr int kStartTimeoutMs = 30000;
// Long enough for an engine to start and try a lesson out after a course click.
constexpr int kWarmUpWatchMs = 2000;

// Removes the target first because QFile::copy does not overwrite an existing file; a failed copy
// reports the source path.
void copyFile(const QString& from, const QString& to)
{
    QFile::remove(to);
    QVERIFY2(QFile::copy(from, to), qPrintable(from));
}
} // namespace

// Each test slot runs against a fresh program folder holding the demo content, a local HTTP server
// and a shown main form, all built in init and dropped in cleanup.
class TestRoadPlayback : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void demoCoursesPointAtTheirMovies_data();
    void demoCoursesPointAtTheirMovies();
    void demoLessonPlays_data();
    void demoLessonPlays();
    void koreanLessonsSpeak();
    void koreanTitlesShown();
    void hostileAddressIsAFileName();
    void courseClickPreparesEngines_data();
    void courseClickPreparesEngines();

private:
    TForm1& form() { return *m_form; }
    QPushButton* button(const QString& name) const;
    void doubleClick(QTreeWidgetItem* item);
    // Opens the headings above item, as a learner does, so that its row can be double-clicked.
    void reveal(QTreeWidgetItem* item);

    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<TestHttpServer> m_site;
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<ShownMessages> m_shown;
};

// The message catcher is made before the form, so it already exists while the form is built and
// used; the form gets the folder's program file and the server's address.
void TestRoadPlayback::init()
{
    m_shown = std::make_unique<ShownMessages>();
    m_folder = std::make_unique<ProgramFolder>();
    QVERIFY(m_folder->addDemoContent());

    m_site = std::make_unique<TestHttpServer>();
    m_form = std::make_unique<TForm1>(m_folder->programFile(), m_site->address());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QTabBar* tabs = m_form->LeftPC->tabBar();
    // Clicks the second tab of the left pane, then waits until the player widget itself is
    // exposed, so every test starts with the player on screen.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QVERIFY(QTest::qWaitForWindowExposed(m_form->Player));
}

void TestRoadPlayback::cleanup()
{
    // The form goes first, while the server and folder it was given still exist; the rest are
    // dropped in the reverse order of init.
    m_form.reset();
    m_site.reset();
    m_folder.reset();
    m_shown.reset();
}

QPushButton* TestRoadPlayback::button(const QString& name) const
{
    const QMap<QString, QPushButton*> buttons = {{u"Course1"_s, m_form->Course1},
                                                 {u"Course2"_s, m_form->Course2},
                                                 {u"Course6"_s, m_form->Course6},
                                                 {u"Course13"_s, m_form->Course13}};
    // Only the four mapped course names resolve; any other name gives nullptr, and the click that
    // follows would then have no widget.
    return buttons.value(name);
}

// Moves the real cursor onto the row's centre and waits until it is there, then clicks once and
// double-clicks, as a learner's hand would; a null item fails the check and returns early.
void TestRoadPlayback::doubleClick(QTreeWidgetItem* item)
{
    QVERIFY(item);
    QWidget* viewport = form().episodeTV->viewport();
    const QPoint row = form().episodeTV->visualItemRect(item).center();
    QCursor::setPos(viewport->mapToGlobal(row));
    QTRY_COMPARE(QCursor::pos(), viewport->mapToGlobal(row));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, row);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, row);
}

// Collects every collapsed ancestor, prepending so the outermost comes first: a closed unit under
// a closed course gives [course, unit], since an inner row is only visible once the outer heading
// is open.
void TestRoadPlayback::reveal(QTreeWidgetItem* item)
{
    QList<QTreeWidgetItem*> closed;
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent()) {
        if (!p->isExpanded())
            closed.prepend(p);
    }
    for (QTreeWidgetItem* heading : closed) {
        doubleClick(heading);
        QVERIFY(heading->isExpanded());
    }
}

// Each row names a course button and the number of lessons its tree must hold.
void TestRoadPlayback::demoCoursesPointAtTheirMovies_data()
{
    QTest::addColumn<QString>("course");
    QTest::addColumn<int>("lessons");
    QTest::newRow("Flash course") << u"Course1"_s << 3;
    QTest::newRow("video course") << u"Course2"_s << 2;
    QTest::newRow("mixed course") << u"Course13"_s << 4;
    QTest::newRow("Korean course") << u"Course6"_s << 4;
}

// Every lesson of the demo courses names a movie the build made, and the title says "sample".
void TestRoadPlayback::demoCoursesPointAtTheirMovies()
{
    // Walks the whole tree breadth-first from the single top-level item; headings have no marker
    // and are only expanded into the queue.
    QFETCH(QString, course);
    QFETCH(int, lessons);
    QTest::mouseClick(button(course), Qt::LeftButton);
    QVERIFY(m_shown->messages.isEmpty());
    QVERIFY(m_shown->errors.isEmpty());
    QCOMPARE(form().episodeTV->topLevelItemCount(), 1);
    QVERIFY(form().episodeTV->topLevelItem(0)->text(0).startsWith(u"【示例】"_s));
    int found = 0;
    QList<QTreeWidgetItem*> pending = {form().episodeTV->topLevelItem(0)};
    while (!pending.isEmpty()) {
        QTreeWidgetItem* node = pending.takeFirst();
        for (int i = 0; i < node->childCount(); ++i)
            pending << node->child(i);
        const qsizetype marker = node->text(0).indexOf(u"!@#$"_s);
        if (marker < 0)
            continue;
        ++found;
        // The text after the four-character marker is the address, and its backslashes become
        // slashes, so "…!@#$ movies\video1.webm" is looked up as "movies/video1.webm" under the
        // program folder.
        QString address = node->text(0).mid(marker + 4).trimmed();
        address.replace(u'\\', u'/');
        QVERIFY2(QFileInfo(m_folder->filePath(address)).isFile(), qPrintable(address));
    }
    // The count proves that every lesson row was found and checked, not merely the ones that
    // happened to have files.
    QCOMPARE(found, lessons);
}

void TestRoadPlayback::demoLessonPlays_data()
{
    QTest::addColumn<QString>("course");
    QTest::addColumn<QString>("lesson");
    QTest::addColumn<double>("minChange"); // share of the player area that must change
    QTest::addColumn<QString>("screenshot");
    QTest::newRow("Flash lesson") << u"Course1"_s << u"第1课"_s << 0.2 << u"course-flash"_s;
    // A small ball on black: only a little of the area changes.
    QTest::newRow("webm lesson") << u"Course2"_s << u"第1课"_s << 0.003 << u"course-video"_s;
    QTest::newRow("mp4 lesson") << u"Course2"_s << u"第2课"_s << 0.2 << u"course-mp4"_s;
    // White Hangul on dark blue; its file name is Chinese and Korean.
    QTest::newRow("Korean lesson") << u"Course6"_s << u"第3课"_s << 0.2 << u"course-korean"_s;
}

void TestRoadPlayback::demoLessonPlays()
{
    QFETCH(QString, course);
    QFETCH(QString, lesson);
    QFETCH(double, minChange);
    QFETCH(QString, screenshot);
    QTest::mouseClick(button(course), Qt::LeftButton);
    QTreeWidgetItem* item = findNode(*form().episodeTV, lesson);
    QVERIFY(item);
    reveal(item);
    // The empty picture is captured after the headings are opened and before the double-click, so
    // the later change is caused by the lesson alone.
    const QImage empty = screenPixels(*form().Player);
    doubleClick(item);
    QTRY_COMPARE_WITH_TIMEOUT(form().Player->state(), Player::State::Playing, kStartTimeoutMs);
    // Reaching the Playing state is not enough; the picture must also differ from the empty one by
    // more than the row's share, e.g. 0.2 means a fifth of the area.
    QTRY_VERIFY_WITH_TIMEOUT(changedShare(screenPixels(*form().Player), empty) > minChange,
                             kStartTimeoutMs);
    QVERIFY(m_shown->errors.isEmpty());
    QVERIFY(m_shown->messages.isEmpty());
    saveScreenshot(*m_form, screenshot, 500);
}

// Every lesson of the Korean course speaks: its sound track decodes to more than a second that is
// not silence. GStreamer decodes it in a process of its own, apart from the player's pipelines.
void TestRoadPlayback::koreanLessonsSpeak()
{
    // The decoder is looked up on PATH; without it the test fails rather than skipping.
    const QString gstLaunch = QStandardPaths::findExecutable(u"gst-launch-1.0"_s);
    QVERIFY(!gstLaunch.isEmpty());
    // Mono 16-bit samples at 22050 Hz, so one second is 22050 samples or 44100 bytes.
    constexpr int kRate = 22050;
    const QDir movies(kRunDir + u"/movies"_s);
    for (const QString& lesson :
         {u"发音-모음.webm"_s, u"发音-자음.webm"_s, u"问候-안녕.webm"_s, u"问候-감사.webm"_s}) {
        QProcess decode;
        // The pipeline writes raw samples to standard output (fd 1), and -q keeps gst-launch's own
        // messages off that stream, so everything read back is sound.
        decode.start(gstLaunch,
                     {u"-q"_s, u"filesrc"_s, u"location="_s + movies.filePath(lesson), u"!"_s,
                      u"decodebin"_s, u"!"_s, u"audioconvert"_s, u"!"_s, u"audioresample"_s, u"!"_s,
                      u"audio/x-raw,format=S16LE,channels=1,rate=%1"_s.arg(kRate), u"!"_s,
                      u"fdsink"_s, u"fd=1"_s});
        QVERIFY2(decode.waitForFinished(kStartTimeoutMs), qPrintable(lesson));
        QCOMPARE(decode.exitCode(), 0);
        const QByteArray pcm = decode.readAllStandardOutput();
        const qsizetype samples = pcm.size() / 2;
        int peak = 0;
        for (qsizetype i = 0; i < samples; ++i) {
            // Builds each little-endian sample from its two bytes: 0x18 then 0xFC gives 0xFC18,
            // which is -1000 and counts as 1000 towards the peak.
            const auto low = static_cast<unsigned char>(pcm[2 * i]);
            const auto high = static_cast<unsigned char>(pcm[2 * i + 1]);
            peak = std::max(peak, std::abs(int(static_cast<qint16>(high << 8 | low))));
        }
        // Both limits must hold: more than one second of samples, and a peak above 3000 out of
        // 32767, so a track of near silence fails.
        QVERIFY2(samples > kRate, qPrintable(lesson));
        QVERIFY2(peak > 3000, qPrintable(lesson));
    }
}

// The Korean course's package holds Hangul in GB18030; the tree shows it as written.
void TestRoadPlayback::koreanTitlesShown()
{
    QTest::mouseClick(form().Course6, Qt::LeftButton);
    QVERIFY(m_shown->messages.isEmpty());
    QVERIFY(m_shown->errors.isEmpty());
    // Every heading is opened so the outline lists all rows; depth shows as leading tabs, headings
    // end with "+", and each lesson keeps its raw marker and backslash address.
    form().episodeTV->expandAll();
    QCOMPARE(outline(*form().episodeTV),
             (QStringList{u"【示例】韩国语语音 한국어 발음+"_s, u"\t第一单元 字母 자모+"_s,
                          u"\t\t第1课 元音 ㅏ ㅓ ㅗ ㅜ!@#$ movies\\发音-모음.webm"_s,
                          u"\t\t第2课 辅音 ㄱ ㄴ ㄷ ㄹ!@#$ movies\\发音-자음.webm"_s,
                          u"\t第二单元 问候 인사+"_s,
                          u"\t\t第3课 你好 안녕하세요!@#$ movies\\问候-안녕.webm"_s,
                          u"\t\t第4课 谢谢 감사합니다!@#$ movies\\问候-감사.webm"_s}));
    // Wide enough to show whole lines, for looking at the glyphs.
    form().episodeTV->resize(420, 160);
    // Raised so nothing covers the tree while it is grabbed.
    form().episodeTV->raise();
    saveScreenshot(*form().episodeTV, u"tree-korean"_s);
}

// Quotes, a closing script tag and a javascript: address are read as folders and a file name.
void TestRoadPlayback::hostileAddressIsAFileName()
{
    const QString address =
        u"it's \"a\"</script><script>document.title='ran'</script>javascript:document.title='ran'.swf"_s;
    // The slashes in the address turn it into nested folders under the program folder; mkpath
    // creates them so the copy has somewhere to land.
    const QString path = m_folder->filePath(address);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    copyFile(kRunDir + u"/movies/lesson1.swf"_s, path);
    // The course text is a heading line followed by one tab-indented lesson carrying the marker
    // and the address; Course3 is clicked next to open it.
    m_folder->writeCourse(u"Speak Korean.jpeg"_s, u"Speak Korean\n\t危险!@#$ "_s + address);
    QTest::mouseClick(form().Course3, Qt::LeftButton);
    const QImage empty = screenPixels(*form().Player);
    doubleClick(form().episodeTV->topLevelItem(0)->child(0));
    // The player holds the address exactly as written, not altered or escaped.
    QCOMPARE(form().Player->movie(), address);
    QTRY_COMPARE_WITH_TIMEOUT(form().Player->state(), Player::State::Playing, kStartTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(changedShare(screenPixels(*form().Player), empty) > 0.2,
                             kStartTimeoutMs);
    const QWebEngineView* view = form().Player->findChild<FlashView*>()->view();
    QVERIFY(view);
    // The title is unchanged and the page is still player.html, so none of the script in the
    // address ran and the javascript: text caused no navigation.
    QCOMPARE(view->page()->title(), u"Lumetra"_s);
    QCOMPARE(view->page()->url().fileName(), u"player.html"_s);
}

// Each row says which engines the course's lessons need: Flash, video or both.
void TestRoadPlayback::courseClickPreparesEngines_data()
{
    QTest::addColumn<QString>("course");
    QTest::addColumn<bool>("flash");
    QTest::addColumn<bool>("video");
    QTest::newRow("Flash course") << u"Course1"_s << true << false;
    QTest::newRow("mixed course") << u"Course13"_s << true << true;
    QTest::newRow("video course") << u"Course2"_s << false << true;
}

// Opening a course readies the engines its lessons need without showing anything; an engine no
// lesson needs is never started.
void TestRoadPlayback::courseClickPreparesEngines()
{
    QFETCH(QString, course);
    QFETCH(bool, flash);
    QFETCH(bool, video);
    QWidget* idle = form().Player->currentView();
    const QPoint centre = form().Player->rect().center();
    // Waits until the idle area is drawn black at the centre before taking the reference picture,
    // so the drawing of the idle view is not counted as a change.
    QTRY_COMPARE(screenPixels(*form().Player).pixel(centre), qRgb(0, 0, 0)); // the idle area drawn
    const QImage before = screenPixels(*form().Player);
    QTest::mouseClick(button(course), Qt::LeftButton);
    // The lessons tried out while engines get ready stay out of sight, also for a moment.
    QElapsedTimer watch;
    watch.start();
    double shown = 0;
    // Samples the picture every 10 ms for two seconds and keeps the largest change; any visible
    // frame from a trial lesson makes it non-zero.
    while (watch.elapsed() < kWarmUpWatchMs) {
        shown = std::max(shown, changedShare(screenPixels(*form().Player), before));
        QTest::qWait(10);
    }
    QCOMPARE(shown, 0.0);
    if (flash) {
        QTRY_VERIFY(form().Player->findChild<FlashView*>());
        // A Flash engine must exist and also report that it is prepared, within the start timeout.
        QTRY_VERIFY_WITH_TIMEOUT(form().Player->findChild<FlashView*>()->isPrepared(),
                                 kStartTimeoutMs);
    }
    if (video)
        QTRY_VERIFY(form().Player->findChild<MpvView*>());
    // An extra second gives a needless engine time to appear, so the exact checks below also catch
    // an engine that starts late.
    QTest::qWait(1000);
    QCOMPARE(form().Player->findChild<FlashView*>() != nullptr, flash);
    QCOMPARE(form().Player->findChild<MpvView*>() != nullptr, video);
    QCOMPARE(form().Player->state(), Player::State::Idle);
    // Still idle, still showing the same view and unchanged on screen: getting the engines ready
    // must not show anything.
    QCOMPARE(form().Player->currentView(), idle);
    QCOMPARE(changedShare(screenPixels(*form().Player), before), 0.0);
    QVERIFY(m_shown->messages.isEmpty());
}

LUMETRA_ROAD_TEST_MAIN(TestRoadPlayback)
#include "tst_roadplayback.moc"
