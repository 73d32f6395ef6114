// SPDX-License-Identifier: GPL-3.0-or-later
// Switching from one video lesson to another as a learner does, by double-clicks in the chapter
// tree: the new lesson plays in place of the last one, and the player's settings and keys belong
// to the new one.
#include "platform/player/mpvview.h"
#include "platform/player/player.h"
#include "tests/support/roadfixture.h"
#include "tests/support/screenpixels.h"
#include "tests/support/testhttpserver.h"
#include "window/chaptertreeview.h"
#include "window/mainform.h"

#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
constexpr int kStartTimeoutMs = 30000;

// The file name the engine plays, or empty when it holds no movie.
QString playing(const MpvView* view)
{
    return QFileInfo(view->loadedAddress()).fileName();
}
} // namespace

class TestVideoSwitch : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void switchLetsGoOfTheLastLesson_data();
    void switchLetsGoOfTheLastLesson();
    void quickSwitchesEndOnTheLastLesson();
    void controlsFollowTheNewLesson();
    void brokenLessonAfterAPlayingOne();

private:
    TForm1& form() { return *m_form; }
    MpvView* view() const;
    void doubleClick(const QString& lesson);
    void waitForLesson(const QString& fileName);

    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<TestHttpServer> m_site;
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<ShownMessages> m_shown;
};

void TestVideoSwitch::init()
{
    m_shown = std::make_unique<ShownMessages>();
    m_folder = std::make_unique<ProgramFolder>();
    QVERIFY(m_folder->addDemoContent());

    m_site = std::make_unique<TestHttpServer>();
    m_form = openCoursePage(*m_folder, m_site->address());
    QVERIFY(m_form);
}

void TestVideoSwitch::cleanup()
{
    m_form.reset();
    m_site.reset();
    m_folder.reset();
    m_shown.reset();
}

MpvView* TestVideoSwitch::view() const
{
    return qobject_cast<MpvView*>(m_form->Player->currentEngine());
}

void TestVideoSwitch::doubleClick(const QString& lesson)
{
    QTreeWidgetItem* item = findNode(*form().episodeTV, lesson);
    QVERIFY2(item, qPrintable(lesson));
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        p->setExpanded(true);
    QWidget* viewport = form().episodeTV->viewport();
    const QPoint row = form().episodeTV->visualItemRect(item).center();
    QCursor::setPos(viewport->mapToGlobal(row));
    QTRY_COMPARE(QCursor::pos(), viewport->mapToGlobal(row));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, row);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, row);
}

void TestVideoSwitch::waitForLesson(const QString& fileName)
{
    QTRY_VERIFY2_WITH_TIMEOUT(form().Player->state() == Player::State::Playing,
                              qPrintable(form().Player->errorText()), kStartTimeoutMs);
    QVERIFY(view());
    QCOMPARE(playing(view()), fileName);
    QVERIFY(!view()->isPaused());
    // What the learner sees is the new lesson's picture.
    const QPoint middle(form().Player->width() / 2, form().Player->height() / 2);
    QWidget* const shown = form().Player->childAt(middle);
    QVERIFY(shown == view() || view()->isAncestorOf(shown));
    // And the page around the movie is the course page as it is now, not an older picture.
    const auto looksLikeItself = [](QWidget& widget) {
        const QImage painted = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
        return changedShare(screenPixels(widget), painted) < 0.02;
    };
    QTRY_VERIFY(looksLikeItself(*form().episodeTV));
}

void TestVideoSwitch::switchLetsGoOfTheLastLesson_data()
{
    QTest::addColumn<QString>("course");
    QTest::addColumn<QStringList>("lessons");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("webm to mp4 and back")
        << u"Course2"_s << QStringList{u"第1课"_s, u"第2课"_s, u"第1课"_s}
        << QStringList{u"video1.webm"_s, u"video2.mp4"_s, u"video1.webm"_s};
    QTest::newRow("Korean lessons")
        << u"Course6"_s << QStringList{u"第1课"_s, u"第3课"_s, u"第2课"_s, u"第4课"_s}
        << QStringList{u"发音-모음.webm"_s, u"问候-안녕.webm"_s, u"发音-자음.webm"_s,
                       u"问候-감사.webm"_s};
    QTest::newRow("the same lesson again") << u"Course2"_s << QStringList{u"第2课"_s, u"第2课"_s}
                                           << QStringList{u"video2.mp4"_s, u"video2.mp4"_s};
}

// Each double-click while a lesson plays starts the new one in its place.
void TestVideoSwitch::switchLetsGoOfTheLastLesson()
{
    QFETCH(QString, course);
    QFETCH(QStringList, lessons);
    QFETCH(QStringList, files);
    QTest::mouseClick(course == u"Course2"_s ? form().Course2 : form().Course6, Qt::LeftButton);
    for (qsizetype i = 0; i < lessons.size(); ++i) {
        doubleClick(lessons[i]);
        waitForLesson(files[i]);
        QTest::qWait(300); // the lesson plays a moment, as a learner lets it
    }
    QVERIFY(m_shown->errors.isEmpty());
    QVERIFY(m_shown->messages.isEmpty());
}

// Double-clicks faster than a lesson can start: the last one asked for plays.
void TestVideoSwitch::quickSwitchesEndOnTheLastLesson()
{
    QTest::mouseClick(form().Course6, Qt::LeftButton);
    doubleClick(u"第1课"_s);
    waitForLesson(u"发音-모음.webm"_s);
    for (const QString& lesson : {u"第2课"_s, u"第3课"_s, u"第4课"_s, u"第3课"_s})
        doubleClick(lesson);
    waitForLesson(u"问候-안녕.webm"_s);
    QTest::qWait(500); // no lesson asked for earlier turns up late
    QCOMPARE(playing(view()), u"问候-안녕.webm"_s);
    QCOMPARE(form().Player->state(), Player::State::Playing);
}

// Mute and the keys act on the lesson being shown, not on the one before it.
void TestVideoSwitch::controlsFollowTheNewLesson()
{
    QTest::mouseClick(form().Course2, Qt::LeftButton);
    doubleClick(u"第2课"_s);
    waitForLesson(u"video2.mp4"_s);
    Player* player = form().Player;
    const QPoint middle(player->width() / 2, player->height() / 3);
    QWidget* picture = player->childAt(middle);
    QVERIFY(picture);
    QTest::mouseClick(picture, Qt::LeftButton, {}, picture->mapFrom(player, middle));
    QTRY_VERIFY(player->hasFocus() || player->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M);
    QTRY_VERIFY(view()->isMuted());

    doubleClick(u"第1课"_s);
    waitForLesson(u"video1.webm"_s);
    QVERIFY(view()->isMuted());
    picture = player->childAt(middle);
    QTest::mouseClick(picture, Qt::LeftButton, {}, picture->mapFrom(player, middle));
    QTRY_VERIFY(player->hasFocus() || player->isAncestorOf(QApplication::focusWidget()));
    // The 20 s lesson goes 5 s forward; the 4 s one before it would have stopped at its end.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTRY_VERIFY_WITH_TIMEOUT(view()->position() >= 4500, 5000);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M);
    QTRY_VERIFY(!view()->isMuted());
    QCOMPARE(playing(view()), u"video1.webm"_s);
}

// A lesson that cannot be played after one that plays: the message is shown, the last lesson is
// stopped, and the next good lesson plays as usual.
void TestVideoSwitch::brokenLessonAfterAPlayingOne()
{
    QFile broken(m_folder->filePath(u"movies/broken.webm"_s));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(64 * 1024, 'x'));
    broken.close();
    m_folder->writeCourse(form().Course3->property("Hint").toString(),
                          u"Videos\n\tgood!@#$ movies\\video1.webm\n"
                          u"\tbroken!@#$ movies\\broken.webm\n"
                          u"\tother!@#$ movies\\video2.mp4"_s);
    QTest::mouseClick(form().Course3, Qt::LeftButton);
    doubleClick(u"good"_s);
    waitForLesson(u"video1.webm"_s);
    MpvView* engine = view();

    doubleClick(u"broken"_s);
    QTRY_COMPARE_WITH_TIMEOUT(form().Player->state(), Player::State::Failed, kStartTimeoutMs);
    QVERIFY(form().Player->errorText().size() > 0);
    QTRY_VERIFY_WITH_TIMEOUT(playing(engine).isEmpty(), 5000);

    doubleClick(u"other"_s);
    waitForLesson(u"video2.mp4"_s);
}

LUMETRA_ROAD_TEST_MAIN(TestVideoSwitch)
#include "tst_videoswitch.moc"
