// SPDX-License-Identifier: GPL-3.0-or-later
// The listening-practice controls of the player area on the demo lessons, driven as a learner
// drives them: a click on the movie, keys, the mouse over the movie, the right-click menu.
#include "platform/player/controlbar.h"
#include "platform/player/flashview.h"
#include "platform/player/movieengine.h"
#include "platform/player/player.h"
#include "platform/player/playercontrols.h"
#include "tests/support/roadfixture.h"
#include "tests/support/screenpixels.h"
#include "tests/support/testhttpserver.h"
#include "tests/support/xinput.h"
#include "window/chaptertreeview.h"
#include "window/mainform.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <X11/keysym.h>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
constexpr int kStartTimeoutMs = 30000;
constexpr int kSampleRate = 48000;

// What the tests' sound server plays, recorded from its null sink for a while, as 16-bit mono.
QByteArray recordPlayback(int milliseconds)
{
    QProcess recorder;
    recorder.start(u"parec"_s, {u"--device=lumetra_test.monitor"_s, u"--format=s16le"_s,
                                u"--rate=%1"_s.arg(kSampleRate), u"--channels=1"_s, u"--raw"_s});
    if (!recorder.waitForStarted())
        return {};
    QTest::qWait(milliseconds);
    recorder.terminate();
    recorder.waitForFinished();
    return recorder.readAllStandardOutput();
}

// The strongest frequency between 100 and 1000 Hz, in steps of 1 Hz (Goertzel at each).
double dominantFrequency(const QByteArray& pcm)
{
    const auto* samples = reinterpret_cast<const qint16*>(pcm.constData());
    const qsizetype count = std::min<qsizetype>(pcm.size() / 2, kSampleRate);
    double best = 0;
    double bestPower = -1;
    for (double frequency = 100; frequency <= 1000; frequency += 1) {
        const double coefficient = 2 * std::cos(2 * M_PI * frequency / kSampleRate);
        double previous = 0;
        double beforePrevious = 0;
        for (qsizetype i = 0; i < count; ++i) {
            const double current = samples[i] + coefficient * previous - beforePrevious;
            beforePrevious = previous;
            previous = current;
        }
        const double power = previous * previous + beforePrevious * beforePrevious -
                             coefficient * previous * beforePrevious;
        if (power > bestPower) {
            bestPower = power;
            best = frequency;
        }
    }
    return best;
}

// The second of a recording with the most sound, or nothing when all of it is near silence: a
// busy machine can leave the sink without sound for a moment, and a quiet second has no pitch.
QByteArray loudestSecond(const QByteArray& pcm)
{
    const auto* samples = reinterpret_cast<const qint16*>(pcm.constData());
    const qsizetype count = pcm.size() / 2;
    const qsizetype step = kSampleRate / 10;
    double bestEnergy = 0;
    qsizetype bestStart = -1;
    for (qsizetype start = 0; start + kSampleRate <= count; start += step) {
        double energy = 0;
        for (qsizetype i = start; i < start + kSampleRate; ++i)
            energy += double(samples[i]) * samples[i];
        if (energy > bestEnergy) {
            bestEnergy = energy;
            bestStart = start;
        }
    }
    constexpr double kQuietRms = 100; // of 32767
    if (bestStart < 0 || bestEnergy / kSampleRate < kQuietRms * kQuietRms)
        return {};
    return pcm.mid(bestStart * 2, kSampleRate * 2);
}
} // namespace

class TestPlayerControls : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void keysPauseAndSeek();
    void repeatReturnsToStart();
    void speedKeysStepTheRate();
    void speedKeepsThePitch_data();
    void speedKeepsThePitch();
    void barShowsAndHides();
    void menuOffersTheSameActions();
    void flashOffersWhatItCan();
    void flashBarFollowsTheRuntime();
    void flashBarFollowsTheRuntimesMenu();
    void keysDoNothingOnAnotherPage();

    void pauseStillsThePicture_data();
    void pauseStillsThePicture();
    void subtitleShowsAndGoesWithV();
    void nextLineJumpsToItsStart();
    void lineRepeatsUntilAskedToStop();
    void shadowingPausesAfterEveryLine();

private:
    TForm1& form() { return *m_form; }
    MovieEngine* engine() const { return m_form->Player->currentEngine(); }
    // Double-clicks the lesson as a learner does and waits for its first frame.
    void playLesson(QPushButton* course, const QString& lesson);
    // Clicks the movie, which gives the player the keyboard.
    void clickMovie();
    void key(int key);
    void waitForPosition(qint64 atLeast);
    // Right-clicks the Flash movie and clicks the first entry of the runtime's own menu.
    void chooseRuntimesPlay();
    bool flashMoving();
    // The movie's picture on the screen, without the strip the bar may cover.
    QImage picture();
    // Writes a subtitle file beside a lesson's movie: lines of start, end (seconds) and text.
    void writeSubtitles(const QString& movie,
                        const QList<std::tuple<double, double, QString>>& lines);

    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<TestHttpServer> m_site;
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<ShownMessages> m_shown;
};

void TestPlayerControls::init()
{
    m_shown = std::make_unique<ShownMessages>();
    m_folder = std::make_unique<ProgramFolder>();
    QVERIFY(m_folder->addDemoContent());

    m_site = std::make_unique<TestHttpServer>();
    m_form = openCoursePage(*m_folder, m_site->address());
    QVERIFY(m_form);
}

void TestPlayerControls::cleanup()
{
    m_form.reset();
    m_site.reset();
    m_folder.reset();
    m_shown.reset();
}

void TestPlayerControls::playLesson(QPushButton* course, const QString& lesson)
{
    QTest::mouseClick(course, Qt::LeftButton);
    QTreeWidgetItem* item = findNode(*form().episodeTV, lesson);
    QVERIFY(item);
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        p->setExpanded(true);
    QWidget* viewport = form().episodeTV->viewport();
    const QPoint row = form().episodeTV->visualItemRect(item).center();
    QCursor::setPos(viewport->mapToGlobal(row));
    QTRY_COMPARE(QCursor::pos(), viewport->mapToGlobal(row));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, row);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, row);
    QTRY_COMPARE_WITH_TIMEOUT(form().Player->state(), Player::State::Playing, kStartTimeoutMs);
    QVERIFY(engine());
}

void TestPlayerControls::clickMovie()
{
    Player* player = form().Player;
    const QPoint middle(player->width() / 2, player->height() / 3);
    QWidget* target = player->childAt(middle);
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(player, middle));
    QTRY_VERIFY(player->hasFocus() || player->isAncestorOf(QApplication::focusWidget()));
}

void TestPlayerControls::key(int key)
{
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, Qt::Key(key));
}

void TestPlayerControls::waitForPosition(qint64 atLeast)
{
    QTRY_VERIFY_WITH_TIMEOUT(engine()->position() >= atLeast, 10000);
}

void TestPlayerControls::keysPauseAndSeek()
{
    playLesson(form().Course2, u"第1课"_s);
    clickMovie();
    waitForPosition(1000);
    key(Qt::Key_Space);
    QTRY_VERIFY(engine()->isPaused());
    const qint64 paused = engine()->position();
    QTest::qWait(300); // a paused movie stays where it is
    QVERIFY(std::abs(engine()->position() - paused) < 100);

    struct Step
    {
        int key;
        qint64 by;
    };
    qint64 expected = paused;
    for (const Step step :
         {Step{Qt::Key_Right, 5000}, Step{Qt::Key_Right, 5000}, Step{Qt::Key_Left, -5000}}) {
        key(step.key);
        expected += step.by;
        QTRY_VERIFY2(
            std::abs(engine()->position() - expected) <= 500,
            qPrintable(u"at %1 ms, expected %2"_s.arg(engine()->position()).arg(expected)));
    }
    key(Qt::Key_Space);
    QTRY_VERIFY(!engine()->isPaused());
    waitForPosition(expected + 500); // plays on from there
}

void TestPlayerControls::repeatReturnsToStart()
{
    playLesson(form().Course2, u"第1课"_s);
    clickMovie();
    waitForPosition(1000);
    key(Qt::Key_A);
    const qint64 start = engine()->position();
    waitForPosition(start + 1500);
    key(Qt::Key_B);
    const qint64 end = engine()->position();
    QCOMPARE(form().Player->controls()->repeat().stage(), SegmentRepeat::Stage::Repeating);

    // Watch the position closely: every pass of the end must come back to the start at once.
    int returns = 0;
    qint64 last = engine()->position();
    qint64 furthest = last;
    QElapsedTimer watch;
    watch.start();
    while (returns < 3 && watch.elapsed() < 15000) {
        QTest::qWait(10);
        const qint64 now = engine()->position();
        if (now + 500 < last) {
            ++returns;
            QVERIFY2(furthest <= end + 300,
                     qPrintable(u"ran on to %1 ms past the end at %2"_s.arg(furthest).arg(end)));
            QVERIFY2(std::abs(now - start) <= 300,
                     qPrintable(u"came back to %1 ms, not %2"_s.arg(now).arg(start)));
            furthest = now;
        }
        furthest = std::max(furthest, now);
        last = now;
    }
    QCOMPARE(returns, 3);

    key(Qt::Key_Escape);
    QCOMPARE(form().Player->controls()->repeat().stage(), SegmentRepeat::Stage::Off);
    waitForPosition(end + 1000); // plays past the old end now
}

void TestPlayerControls::speedKeysStepTheRate()
{
    playLesson(form().Course2, u"第1课"_s);
    clickMovie();
    struct Step
    {
        int key;
        double rate;
    };
    for (const Step step : {Step{Qt::Key_BracketLeft, 0.75}, Step{Qt::Key_BracketLeft, 0.5},
                            Step{Qt::Key_BracketLeft, 0.5}, Step{Qt::Key_BracketRight, 0.75},
                            Step{Qt::Key_BracketRight, 1.0}, Step{Qt::Key_BracketRight, 1.25},
                            Step{Qt::Key_BracketRight, 1.5}, Step{Qt::Key_BracketRight, 2.0},
                            Step{Qt::Key_BracketRight, 2.0}}) {
        key(step.key);
        QCOMPARE(engine()->rate(), step.rate);
    }
    // The position moves at the rate: about 0.5 s of the movie per second at 0.5x.
    for (int i = 0; i < 5; ++i)
        key(Qt::Key_BracketLeft);
    QCOMPARE(engine()->rate(), 0.5);
    // The sound server takes a moment to start the lesson's sound anew after the changes of
    // speed, and the picture waits for it: measured once the lesson goes on.
    const qint64 started = engine()->position();
    waitForPosition(started + 300);
    const qint64 before = engine()->position();
    QElapsedTimer clock;
    clock.start();
    QTest::qWait(2000);
    const double ratio = double(engine()->position() - before) / double(clock.elapsed());
    QVERIFY2(ratio > 0.35 && ratio < 0.65, qPrintable(QString::number(ratio)));
}

void TestPlayerControls::speedKeepsThePitch_data()
{
    QTest::addColumn<int>("steps"); // presses of ] when positive, of [ when negative
    QTest::addColumn<double>("rate");
    QTest::newRow("1x") << 0 << 1.0;
    QTest::newRow("0.75x") << -1 << 0.75;
    QTest::newRow("0.5x") << -2 << 0.5;
    QTest::newRow("1.25x") << 1 << 1.25;
    QTest::newRow("2x") << 3 << 2.0;
}

// The lesson's tone is 440 Hz; slowed down or sped up it must still be 440 Hz (a plain change of
// rate gives 220 Hz at 0.5x and 550 Hz at 1.25x).
void TestPlayerControls::speedKeepsThePitch()
{
    QFETCH(int, steps);
    QFETCH(double, rate);
    if (QStandardPaths::findExecutable(u"parec"_s).isEmpty())
        QSKIP("parec (pulseaudio-utils) is needed to record the sound");
    playLesson(form().Course2, u"第1课"_s);
    clickMovie();
    for (int i = 0; i < std::abs(steps); ++i)
        key(steps > 0 ? Qt::Key_BracketRight : Qt::Key_BracketLeft);
    QCOMPARE(engine()->rate(), rate);
    QTest::qWait(500); // the new rate reaches the sink
    QByteArray second;
    for (int attempt = 0; attempt < 3 && second.isEmpty(); ++attempt)
        second = loudestSecond(recordPlayback(3000)); // the recorder takes a moment to start
    QVERIFY2(!second.isEmpty(), "the lesson played no sound");
    const double frequency = dominantFrequency(second);
    QVERIFY2(std::abs(frequency - 440) <= 10, qPrintable(u"%1 Hz"_s.arg(frequency)));
}

void TestPlayerControls::barShowsAndHides()
{
    playLesson(form().Course2, u"第1课"_s);
    Player* player = form().Player;
    ControlBar* bar = player->controls()->bar();
    QVERIFY(!bar->isVisible());
    QTest::mouseMove(player->childAt(player->width() / 2, player->height() / 2), QPoint(10, 10));
    QTRY_VERIFY(bar->isVisible());
    const QPoint bottomLeft = player->mapToGlobal(QPoint(0, player->height()));
    QCOMPARE(bar->geometry(),
             QRect(bottomLeft - QPoint(0, bar->height()), QSize(player->width(), bar->height())));
    QCOMPARE(player->size(), QSize(577, 472)); // the bar lies over the movie, it takes no room
    saveScreenshot(*m_form, u"player-bar-video"_s, 500);
    QTRY_VERIFY_WITH_TIMEOUT(!bar->isVisible(), 4000); // two seconds of playback
    clickMovie();
    key(Qt::Key_Space); // a key brings it back, and it stays while paused
    QVERIFY(bar->isVisible());
    QTest::qWait(2500);
    QVERIFY(bar->isVisible());
    key(Qt::Key_Space);
    QTRY_VERIFY_WITH_TIMEOUT(!bar->isVisible(), 4000);
}

void TestPlayerControls::menuOffersTheSameActions()
{
    playLesson(form().Course2, u"第1课"_s);
    Player* player = form().Player;
    QMenu* menu = player->controls()->menu();
    const QPoint spot(player->width() / 2, player->height() / 3);
    QWindow* window = m_form->windowHandle();
    QTest::mouseClick(window, Qt::RightButton, {}, player->mapTo(m_form.get(), spot));
    QTRY_VERIFY(menu->isVisible());
    saveScreenshot(*m_form, u"player-menu-video"_s, 300);
    QStringList keys;
    QList<QAction*> all = menu->actions();
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (QMenu* sub = all.at(i)->menu())
            all += sub->actions();
        if (!all.at(i)->shortcut().isEmpty())
            keys << all.at(i)->shortcut().toString();
    }
    QCOMPARE(keys, QStringList({u"Space"_s, u"Home"_s, u"Left"_s, u"Right"_s, u"R"_s, u"A"_s,
                                u"B"_s, u"Esc"_s, u"Ctrl+Left"_s, u"Ctrl+Right"_s, u"L"_s, u"P"_s,
                                u"M"_s, u"V"_s, u"J"_s, u"["_s, u"]"_s}));
    // A menu entry does what its key does.
    QAction* pause = menu->actions().constFirst();
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(!menu->isVisible());
    Q_UNUSED(pause);
    QTRY_VERIFY(engine()->isPaused());
}

void TestPlayerControls::flashOffersWhatItCan()
{
    playLesson(form().Course1, u"第1课"_s);
    Player* player = form().Player;
    clickMovie();
    ControlBar* bar = player->controls()->bar();
    QTest::mouseMove(player->childAt(player->width() / 2, player->height() / 2), QPoint(20, 20));
    QTRY_VERIFY(bar->isVisible());
    saveScreenshot(*m_form, u"player-bar-flash"_s, 800);

    auto* position = bar->findChild<QSlider*>();
    QVERIFY(position);
    QVERIFY(!position->isEnabled());
    QVERIFY2(position->toolTip().contains(u"Flash"_s), qPrintable(position->toolTip()));
    const qint64 before = engine()->position();
    key(Qt::Key_Right); // nothing to seek in
    QCOMPARE(engine()->position(), before);
    key(Qt::Key_BracketLeft);
    QCOMPARE(engine()->rate(), 1.0);

    // The picture moves while it plays and stands still once paused.
    const auto moving = [player] {
        const QImage before = screenPixels(*player);
        QTest::qWait(400);
        return changedShare(screenPixels(*player), before) > 0;
    };
    QTRY_VERIFY(moving());
    key(Qt::Key_Space);
    QVERIFY(engine()->isPaused());
    QTRY_VERIFY(!moving());
    key(Qt::Key_Space);
    QVERIFY(!engine()->isPaused());
    key(Qt::Key_M);
    QTRY_VERIFY(bar->findChildren<QToolButton*>().size() > 0);
}

// The runtime has controls of its own: over a paused movie it shows a play button, and a click
// anywhere on the movie resumes it. The bar and menu follow whoever paused or resumed.
void TestPlayerControls::flashBarFollowsTheRuntime()
{
    playLesson(form().Course1, u"第1课"_s);
    QAction* playPause = form().Player->controls()->menu()->actions().constFirst();
    auto* flash = qobject_cast<FlashView*>(engine());
    QVERIFY(flash);
    clickMovie();
    QTRY_VERIFY(flashMoving());
    key(Qt::Key_Space);
    QVERIFY(engine()->isPaused());
    QCOMPARE(playPause->text(), u"Play"_s);
    QTRY_VERIFY(!flashMoving());
    saveScreenshot(*m_form, u"player-flash-paused"_s, 300);

    clickMovie(); // on the runtime's play button
    QTRY_VERIFY(!engine()->isPaused());
    QCOMPARE(playPause->text(), u"Pause"_s);
    QTRY_VERIFY(flashMoving());

    // The runtime pausing by itself is told the same way.
    QSignalSpy paused(engine(), &MovieEngine::pausedChanged);
    flash->view()->page()->runJavaScript(
        u"document.querySelector('#stage > *').ruffle().suspend()"_s);
    QTRY_VERIFY(engine()->isPaused());
    QCOMPARE(paused.size(), 1);
    QCOMPARE(playPause->text(), u"Play"_s);
    key(Qt::Key_Space); // and our own key takes it on from there
    QTRY_VERIFY(flashMoving());
    QVERIFY(!engine()->isPaused());
    QCOMPARE(paused.size(), 2);
}

bool TestPlayerControls::flashMoving()
{
    const QImage before = screenPixels(*form().Player);
    QTest::qWait(400);
    return changedShare(screenPixels(*form().Player), before) > 0;
}

void TestPlayerControls::chooseRuntimesPlay()
{
    Player* player = form().Player;
    const QPoint spot(player->width() / 2, player->height() / 3);
    QWidget* movie = player->childAt(spot);
    QVERIFY(movie);
    QTest::mouseClick(movie, Qt::RightButton, {}, movie->mapFrom(player, spot));
    // Where the menu's Play is, once the menu shows, in the page's pixels (scale 1).
    QWebEnginePage* page = qobject_cast<FlashView*>(engine())->view()->page();
    QVariant place;
    QElapsedTimer waited;
    waited.start();
    while (!place.isValid() && waited.elapsed() < 5000) {
        bool answered = false;
        page->runJavaScript(u"(() => {"
                            "  const player = document.querySelector('#stage > *');"
                            "  const menu = player.shadowRoot.getElementById('context-menu');"
                            "  const r = menu.querySelector('.menu-item:is([data-text=\"Play\"], "
                            "                                 [data-text=\"播放\"])')"
                            "              ?.getBoundingClientRect();"
                            "  return r && r.width > 0 ? [r.x + r.width / 2, r.y + r.height / 2]"
                            "                          : undefined;"
                            "})()"_s,
                            [&](const QVariant& answer) {
                                place = answer;
                                answered = true;
                            });
        QTRY_VERIFY(answered);
    }
    QVERIFY2(place.isValid(), "the runtime's menu did not show");
    const QVariantList xy = place.toList();
    QTest::mouseClick(movie, Qt::LeftButton, {},
                      QPoint(qRound(xy.value(0).toDouble()), qRound(xy.value(1).toDouble())));
}

// The runtime's right-click menu starts with Play, which stops and starts the movie's timeline
// (the runtime itself runs on): the bar follows it, and the bar's own Play starts it again.
void TestPlayerControls::flashBarFollowsTheRuntimesMenu()
{
    playLesson(form().Course1, u"第1课"_s);
    QAction* playPause = form().Player->controls()->menu()->actions().constFirst();
    clickMovie();
    QTRY_VERIFY(flashMoving());

    chooseRuntimesPlay(); // Play, ticked: stops
    QTRY_VERIFY(engine()->isPaused());
    QCOMPARE(playPause->text(), u"Play"_s);
    QTRY_VERIFY(!flashMoving());
    key(Qt::Key_Space);
    QVERIFY(!engine()->isPaused());
    QTRY_VERIFY(flashMoving());

    chooseRuntimesPlay();
    QTRY_VERIFY(engine()->isPaused());
    QTRY_VERIFY(!flashMoving());
    chooseRuntimesPlay(); // Play, not ticked: starts again
    QTRY_VERIFY(!engine()->isPaused());
    QCOMPARE(playPause->text(), u"Pause"_s);
    QTRY_VERIFY(flashMoving());
}

void TestPlayerControls::keysDoNothingOnAnotherPage()
{
    playLesson(form().Course2, u"第1课"_s);
    clickMovie();
    QTabBar* tabs = m_form->LeftPC->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    QTRY_VERIFY(!form().Player->isVisible());
    for (int k : {Qt::Key_Space, Qt::Key_Right, Qt::Key_BracketLeft, Qt::Key_A, Qt::Key_B})
        QTest::keyClick(m_form.get(), Qt::Key(k));
    QVERIFY(!engine()->isPaused());
    QCOMPARE(engine()->rate(), 1.0);
    QCOMPARE(form().Player->controls()->repeat().stage(), SegmentRepeat::Stage::Off);
}

QImage TestPlayerControls::picture()
{
    const QImage all = screenPixels(*form().Player);
    return all.copy(0, 0, all.width(), all.height() - 2 * ControlBar::preferredHeight());
}

void TestPlayerControls::writeSubtitles(const QString& movie,
                                        const QList<std::tuple<double, double, QString>>& lines)
{
    const auto stamp = [](double seconds) {
        const int ms = qRound(seconds * 1000);
        return u"00:%1:%2,%3"_s.arg(ms / 60000, 2, 10, QLatin1Char('0'))
            .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
            .arg(ms % 1000, 3, 10, QLatin1Char('0'));
    };
    QString text;
    int number = 0;
    for (const auto& [start, end, line] : lines)
        text += u"%1\n%2 --> %3\n%4\n\n"_s.arg(++number).arg(stamp(start), stamp(end), line);
    QFile file(m_folder->filePath(u"movies/"_s + movie));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

void TestPlayerControls::pauseStillsThePicture_data()
{
    QTest::addColumn<bool>("button"); // the bar's button, else the Space key
    QTest::newRow("Space") << false;
    QTest::newRow("bar button") << true;
}

// What the learner sees stops when paused, not only the bar's time: from 0.3 s after the key or
// click on, the picture stays as it is; and it moves again after the second one.
void TestPlayerControls::pauseStillsThePicture()
{
    QFETCH(bool, button);
    if (!XInput::available())
        QSKIP("needs an X display with the XTEST extension");
    playLesson(form().Course2, u"第1课"_s); // a ball that moves all the time
    Player* player = form().Player;
    QVERIFY(XInput::click(player->mapToGlobal(QPoint(player->width() / 2, player->height() / 3))));
    QTRY_VERIFY(player->hasFocus() || player->isAncestorOf(QApplication::focusWidget()));
    const auto moving = [this] {
        const QImage before = picture();
        return QTest::qWaitFor([&] { return changedShare(picture(), before) > 0; }, 1000);
    };
    QTRY_VERIFY2_WITH_TIMEOUT(
        moving(),
        qPrintable(u"at %1 ms, paused %2"_s.arg(engine()->position()).arg(engine()->isPaused())),
        10000);

    QToolButton* playPause = nullptr;
    QAction* action = player->controls()->menu()->actions().constFirst();
    for (QToolButton* b : player->controls()->bar()->findChildren<QToolButton*>()) {
        if (b->defaultAction() == action)
            playPause = b;
    }
    QVERIFY(playPause);
    const auto press = [&] {
        if (!button)
            return XInput::key(XK_space);
        XInput::moveTo(player->mapToGlobal(QPoint(player->width() / 2, player->height() / 2)));
        if (!QTest::qWaitFor([&] { return playPause->isVisible(); }, 5000))
            return false;
        return XInput::click(playPause->mapToGlobal(playPause->rect().center()));
    };
    for (int round = 0; round < 2; ++round) {
        QVERIFY(press());
        QElapsedTimer since;
        since.start();
        QVERIFY(QTest::qWaitFor([&] { return since.elapsed() >= 300; }, 1000));
        const QImage still = picture();
        while (since.elapsed() < 1300) {
            QTest::qWait(50);
            QVERIFY2(changedShare(picture(), still) == 0,
                     qPrintable(u"the picture moved %1 ms after the pause"_s.arg(since.elapsed())));
        }
        QVERIFY(engine()->isPaused());
        QVERIFY(press());
        QTRY_VERIFY_WITH_TIMEOUT(moving(), 5000);
        QVERIFY(!engine()->isPaused());
    }
}

// The Korean lessons come with Korean and Chinese subtitle files beside them: Korean is the main
// line and Chinese the second, both shown over the picture while the voice speaks; V hides them
// and shows them again.
void TestPlayerControls::subtitleShowsAndGoesWithV()
{
    if (!XInput::available())
        QSKIP("needs an X display with the XTEST extension");
    playLesson(form().Course6, u"第1课"_s);
    Player* player = form().Player;
    QVERIFY(XInput::click(player->mapToGlobal(QPoint(player->width() / 2, player->height() / 3))));
    QTRY_VERIFY(player->hasFocus() || player->isAncestorOf(QApplication::focusWidget()));
    QTRY_COMPARE_WITH_TIMEOUT(engine()->subtitleTracks().size(), 2, 10000);
    const auto language = [this](int id) {
        for (const SubtitleTrack& track : engine()->subtitleTracks()) {
            if (track.id == id)
                return track.language;
        }
        return QString();
    };
    QTRY_COMPARE(language(engine()->subtitleTrack()), u"ko"_s);
    QTRY_COMPARE(language(engine()->secondSubtitleTrack()), u"zh"_s);
    // Paused while the voice speaks, the picture holds still but for the subtitles.
    QTRY_VERIFY_WITH_TIMEOUT(engine()->currentLine().has_value(), 10000);
    QVERIFY(XInput::key(XK_space));
    QTRY_VERIFY(engine()->isPaused());
    QTest::qWait(300); // the pause reaches the screen
    const QImage shown = picture();
    saveScreenshot(*form().Player, u"player-subtitles"_s, 0);
    QVERIFY(XInput::key(XK_v));
    QTRY_VERIFY_WITH_TIMEOUT(changedShare(picture(), shown) > 0.002, 5000);
    const QImage hidden = picture();
    QVERIFY(!engine()->subtitlesVisible());
    QVERIFY(XInput::key(XK_v));
    QTRY_VERIFY_WITH_TIMEOUT(changedShare(picture(), hidden) > 0.002, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(changedShare(picture(), shown) < 0.001, 5000);
}

// Ctrl+Right goes to where the next line starts, wherever in the current one the learner is.
void TestPlayerControls::nextLineJumpsToItsStart()
{
    if (!XInput::available())
        QSKIP("needs an X display with the XTEST extension");
    writeSubtitles(u"video1.srt"_s,
                   {{1.0, 3.0, u"ONE"_s}, {7.0, 8.0, u"TWO"_s}, {13.0, 15.0, u"THREE"_s}});
    playLesson(form().Course2, u"第1课"_s);
    Player* player = form().Player;
    QVERIFY(XInput::click(player->mapToGlobal(QPoint(player->width() / 2, player->height() / 3))));
    QTRY_VERIFY(player->hasFocus() || player->isAncestorOf(QApplication::focusWidget()));
    QTRY_VERIFY_WITH_TIMEOUT(engine()->currentLine().has_value(), 10000); // in ONE
    QVERIFY(XInput::key(XK_Right, true));
    QTRY_VERIFY_WITH_TIMEOUT(engine()->position() >= 7000 && engine()->position() < 7500, 5000);
    QTRY_VERIFY(engine()->currentLine() && engine()->currentLine()->start == 7000);
    QVERIFY(XInput::key(XK_Right, true));
    QTRY_VERIFY_WITH_TIMEOUT(engine()->position() >= 13000 && engine()->position() < 13500, 5000);
    QVERIFY(XInput::key(XK_Left, true));
    QTRY_VERIFY_WITH_TIMEOUT(engine()->position() >= 7000 && engine()->position() < 7500, 5000);
}

// L repeats the line being shown, from its start to its end, until L or Esc.
void TestPlayerControls::lineRepeatsUntilAskedToStop()
{
    if (!XInput::available())
        QSKIP("needs an X display with the XTEST extension");
    writeSubtitles(u"video1.srt"_s, {{2.0, 4.0, u"REPEAT ME"_s}, {9.0, 10.0, u"LATER"_s}});
    playLesson(form().Course2, u"第1课"_s);
    Player* player = form().Player;
    QVERIFY(XInput::click(player->mapToGlobal(QPoint(player->width() / 2, player->height() / 3))));
    QTRY_VERIFY(player->hasFocus() || player->isAncestorOf(QApplication::focusWidget()));
    QTRY_VERIFY_WITH_TIMEOUT(engine()->currentLine().has_value(), 10000);
    QVERIFY(XInput::key(XK_l));
    QTRY_COMPARE(form().Player->controls()->repeat().stage(), SegmentRepeat::Stage::Repeating);

    // Every pass of the line's end comes back to its start at once.
    int returns = 0;
    qint64 last = engine()->position();
    qint64 furthest = last;
    connect(engine(), &MovieEngine::positionChanged, this, [&](qint64 now) {
        if (now + 1000 < last) {
            ++returns;
            QVERIFY2(furthest <= 4300, qPrintable(u"ran on to %1 ms"_s.arg(furthest)));
            QVERIFY2(std::abs(now - 2000) <= 300, qPrintable(u"came back to %1 ms"_s.arg(now)));
            furthest = now;
        }
        furthest = std::max(furthest, now);
        last = now;
    });
    QTRY_VERIFY_WITH_TIMEOUT(returns >= 3, 20000);
    QVERIFY(XInput::key(XK_l));
    QTRY_COMPARE(form().Player->controls()->repeat().stage(), SegmentRepeat::Stage::Off);
    waitForPosition(5000); // plays on past the line now
    disconnect(engine(), &MovieEngine::positionChanged, this, nullptr);
}

// P pauses at the end of every line, for the learner to say it after the speaker, until P again.
void TestPlayerControls::shadowingPausesAfterEveryLine()
{
    if (!XInput::available())
        QSKIP("needs an X display with the XTEST extension");
    writeSubtitles(u"video1.srt"_s, {{1.5, 3.0, u"ONE"_s}, {5.0, 6.0, u"TWO"_s}});
    playLesson(form().Course2, u"第1课"_s);
    Player* player = form().Player;
    QVERIFY(XInput::click(player->mapToGlobal(QPoint(player->width() / 2, player->height() / 3))));
    QTRY_VERIFY(player->hasFocus() || player->isAncestorOf(QApplication::focusWidget()));
    QTRY_VERIFY_WITH_TIMEOUT(!engine()->subtitleTracks().isEmpty(), 10000);
    QVERIFY(XInput::key(XK_p));
    for (const qint64 end : {3000, 6000}) {
        QTRY_VERIFY_WITH_TIMEOUT(engine()->isPaused(), 10000);
        QVERIFY2(std::abs(engine()->position() - end) <= 400,
                 qPrintable(
                     u"paused at %1 ms, the line ends at %2"_s.arg(engine()->position()).arg(end)));
        QVERIFY(XInput::key(XK_space));
        QTRY_VERIFY(!engine()->isPaused());
    }
    QVERIFY(XInput::key(XK_p)); // off again
    QTRY_VERIFY(engine()->position() > 6500);
    QVERIFY(!engine()->isPaused());
}

LUMETRA_ROAD_TEST_MAIN(TestPlayerControls)
#include "tst_playercontrols.moc"
