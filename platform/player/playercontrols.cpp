// SPDX-License-Identifier: GPL-3.0-or-later
#include "playercontrols.h"

#include "controlbar.h"
#include "movieengine.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Each of the back, forward and replay actions moves by this many milliseconds.
constexpr qint64 kStepMs = 5000;
// The bar hides this long after the last mouse move or key, unless the movie is paused.
constexpr int kBarShownMs = 2000;

} // namespace

// Ascending order matters: stepRate() moves one index up or down in this list, and each rate also
// becomes a checkable speed action whose data updateActions() compares with the engine's rate.
const QList<double>& PlayerControls::rates()
{
    static const QList<double> steps = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0};
    return steps;
}

PlayerControls::PlayerControls(QWidget* area)
    : QObject(area), m_area(area), m_menu(new QMenu(area)), m_speedMenu(new QMenu(area)),
      m_subtitleMenu(new QMenu(area)), m_speeds(new QActionGroup(this)),
      m_hideTimer(new QTimer(this))
{
    // The actions must exist before the bar is built, because the bar is handed them;
    // updateActions() at the end then disables them all, as there is no engine yet.
    createActions();
    m_bar = new ControlBar({m_playPause, m_repeatStep, m_speedMenu, m_subtitleMenu, m_mute}, area);
    // The video is drawn in a native window of its own that covers every widget in the area;
    // a native child over it breaks the painting of a window that holds a web view. So the bar
    // is a small window of its own, without a frame, that never takes the focus.
    m_bar->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    m_bar->setAttribute(Qt::WA_ShowWithoutActivating);
    m_bar->hide();
    connect(m_bar, &ControlBar::seekRequested, this, &PlayerControls::seekTo);
    // The volume is kept here rather than only in the engine, so setEngine() can pass the same
    // volume on to the next movie's engine.
    connect(m_bar, &ControlBar::volumeRequested, this, [this](float volume) {
        m_volume = volume;
        applyVolume();
        showBar();
    });

    // Single shot, and showBar() restarts it, so the bar stays up until two seconds after the last
    // input.
    m_hideTimer->setSingleShot(true);
    m_hideTimer->setInterval(kBarShownMs);
    connect(m_hideTimer, &QTimer::timeout, this, &PlayerControls::hideBarUnlessPaused);
    m_menu->setToolTipsVisible(true);
    m_speedMenu->setToolTipsVisible(true);
    m_subtitleMenu->setToolTipsVisible(true);
    // The engine's abilities and state can change while the menu is closed, so it is brought up to
    // date just before each showing.
    connect(m_menu, &QMenu::aboutToShow, this, &PlayerControls::updateActions);
    connect(m_subtitleMenu, &QMenu::aboutToShow, this, &PlayerControls::fillSubtitleMenu);
    updateActions();
}

PlayerControls::~PlayerControls() = default;

// A shortcut is added only for a non-empty key, and with WidgetWithChildrenShortcut on the area it
// works while the focus is in the area or any of its children. The wrapper drops every trigger
// while there is no engine, so the slots below may use m_engine without checking it. After each
// slot the bar is shown and the actions refreshed.
template <typename Slot>
QAction* PlayerControls::action(const QString& text, const QKeySequence& key, Slot slot)
{
    auto* result = new QAction(text, this);
    if (!key.isEmpty()) {
        result->setShortcut(key);
        result->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        m_area->addAction(result);
    }
    connect(result, &QAction::triggered, this, [this, slot] {
        if (!m_engine)
            return;
        slot();
        showBar();
        updateActions();
    });
    return result;
}

void PlayerControls::createActions()
{
    m_playPause = action(tr("Pause"), Qt::Key_Space, [this] {
        if (m_engine->isPaused())
            m_engine->resume();
        else
            m_engine->pause();
    });
    // For a checkable action the new checked state is already set when triggered fires, so the
    // slot reads the state the user just chose.
    m_loop = action(tr("Repeat the whole lesson"), {},
                    [this] { m_engine->setLooping(m_loop->isChecked()); });
    m_loop->setCheckable(true);
    // Checked by default; setEngine() hands this state to every new engine.
    m_loop->setChecked(true);
    m_rewind = action(tr("Back to the start"), Qt::Key_Home, [this] { seekTo(0); });
    m_back = action(tr("Back 5 s"), Qt::Key_Left, [this] { seekBy(-kStepMs); });
    m_forward = action(tr("Forward 5 s"), Qt::Key_Right, [this] { seekBy(kStepMs); });
    // Goes back five seconds and, if paused, plays on, so the learner hears those seconds again at
    // once.
    m_replay = action(tr("Play the last 5 s again"), Qt::Key_R, [this] {
        seekBy(-kStepMs);
        if (m_engine->isPaused())
            m_engine->resume();
    });
    // Marking A or B by hand turns the repeat into the user's own, no longer a line repeat, which
    // changes how the A-B button and the L action show as checked.
    m_markStart = action(tr("Set the A-B start (A)"), Qt::Key_A, [this] {
        m_lineRepeat = false;
        m_repeat.markStart(m_engine->position());
        applyRepeat();
    });
    m_markEnd = action(tr("Set the A-B end (B)"), Qt::Key_B, [this] {
        m_lineRepeat = false;
        m_repeat.markEnd(m_engine->position());
        applyRepeat();
    });
    m_clearRepeat = action(tr("Stop repeating"), Qt::Key_Escape, [this] {
        m_repeat.clear();
        applyRepeat();
    });
    // The bar's one button for the three steps of a repeat.
    m_repeatStep = action(u"A-B"_s, {}, [this] {
        m_lineRepeat = false;
        // With only A set, this press sets B; in any other stage it sets a new A.
        if (m_repeat.stage() == SegmentRepeat::Stage::StartSet)
            m_repeat.markEnd(m_engine->position());
        else
            m_repeat.markStart(m_engine->position());
        applyRepeat();
    });
    m_previousLine = action(tr("Previous line"), QKeySequence(Qt::CTRL | Qt::Key_Left),
                            [this] { m_engine->stepLine(-1); });
    m_nextLine = action(tr("Next line"), QKeySequence(Qt::CTRL | Qt::Key_Right),
                        [this] { m_engine->stepLine(+1); });
    m_repeatLine = action(tr("Repeat this line"), Qt::Key_L, [this] { toggleLineRepeat(); });
    m_repeatLine->setCheckable(true);
    m_shadow = action(tr("Pause after every line"), Qt::Key_P,
                      [this] { m_engine->setPauseAtLineEnd(m_shadow->isChecked()); });
    m_shadow->setCheckable(true);
    m_showSubtitles = action(tr("Show subtitles"), Qt::Key_V, [this] {
        m_engine->setSubtitlesVisible(m_showSubtitles->isChecked());
    });
    m_showSubtitles->setCheckable(true);
    m_showSubtitles->setChecked(true);
    m_nextTrack = action(tr("Next subtitle track"), Qt::Key_J, [this] { nextSubtitleTrack(); });
    m_slower = action(tr("Slower"), Qt::Key_BracketLeft, [this] { stepRate(-1); });
    m_faster = action(tr("Faster"), Qt::Key_BracketRight, [this] { stepRate(+1); });
    // m_speeds is an exclusive group, so at most one speed is checked; the text reads like "0.75×"
    // and the data holds the rate for updateActions().
    for (const double rate : rates()) {
        QAction* speed = action(QString::number(rate) + u'×', {}, [this, rate] { setRate(rate); });
        speed->setCheckable(true);
        speed->setData(rate);
        m_speeds->addAction(speed);
        m_speedMenu->addAction(speed);
    }
    // The mute state has already flipped when this runs, so it only needs handing to the engine.
    m_mute = action(tr("Mute"), Qt::Key_M, [this] { applyVolume(); });
    m_mute->setCheckable(true);

    m_menu->addAction(m_playPause);
    m_menu->addAction(m_loop);
    m_menu->addSeparator();
    m_menu->addAction(m_rewind);
    m_menu->addAction(m_back);
    m_menu->addAction(m_forward);
    m_menu->addAction(m_replay);
    m_menu->addSeparator();
    m_menu->addAction(m_markStart);
    m_menu->addAction(m_markEnd);
    m_menu->addAction(m_clearRepeat);
    m_menu->addSeparator();
    m_menu->addAction(m_previousLine);
    m_menu->addAction(m_nextLine);
    m_menu->addAction(m_repeatLine);
    m_menu->addAction(m_shadow);
    m_subtitleMenu->setTitle(tr("Subtitles"));
    m_menu->addMenu(m_subtitleMenu);
    // With no engine yet this puts just the two subtitle toggles in; the menu is rebuilt on each
    // aboutToShow.
    fillSubtitleMenu();
    m_menu->addSeparator();
    m_speedMenu->setTitle(tr("Speed"));
    m_speedMenu->addSeparator();
    m_speedMenu->addAction(m_slower);
    m_speedMenu->addAction(m_faster);
    m_menu->addMenu(m_speedMenu);
    m_menu->addAction(m_mute);
}

// Resets everything that belongs to one movie: actions stay disabled until movieStarted(), the
// repeat and the pause after every line are turned off. Loop, subtitle visibility and volume carry
// over to the new engine. m_engine is a QPointer, so an engine deleted elsewhere reads as null
// here.
void PlayerControls::setEngine(MovieEngine* engine)
{
    // Without this the old engine's position and pause signals would keep updating the bar and
    // actions of the new movie.
    if (m_engine)
        disconnect(m_engine, nullptr, this, nullptr);
    m_engine = engine;
    m_started = false;
    m_repeat.clear();
    m_lineRepeat = false;
    m_shadow->setChecked(false);
    m_bar->hide();
    if (m_engine) {
        applyVolume();
        m_engine->setLooping(m_loop->isChecked());
        m_engine->setSubtitlesVisible(m_showSubtitles->isChecked());
        connect(m_engine, &MovieEngine::positionChanged, this,
                [this](qint64 position) { m_bar->setTimes(position, m_engine->duration()); });
        connect(m_engine, &MovieEngine::capabilitiesChanged, this, &PlayerControls::updateActions);
        // A pause stops the hide timer so the bar stays up while paused; playing again starts the
        // countdown only if the bar is showing.
        connect(m_engine, &MovieEngine::pausedChanged, this, [this](bool paused) {
            updateActions();
            if (paused)
                m_hideTimer->stop();
            else if (m_bar->isVisible())
                m_hideTimer->start();
        });
    }
    updateActions();
}

void PlayerControls::movieStarted()
{
    m_started = true;
    updateActions();
}

void PlayerControls::showBar()
{
    // The bar is its own top-level window, so it is shown only over a started movie in a visible
    // area of the active window.
    if (!m_engine || !m_started || !m_area->isVisible() || !m_area->window()->isActiveWindow())
        return;
    placeBar();
    m_bar->show();
    m_bar->raise();
    m_hideTimer->start();
}

void PlayerControls::placeBar()
{
    // For an 800×450 area the bar covers the bottom strip of that height, at the screen position
    // of (0, 450 - height), 800 wide; geometry is in global coordinates because the bar is a
    // window.
    const int height = ControlBar::preferredHeight();
    m_bar->setGeometry(QRect(m_area->mapToGlobal(QPoint(0, m_area->height() - height)),
                             QSize(m_area->width(), height)));
}

void PlayerControls::hideBar()
{
    m_hideTimer->stop();
    m_bar->hide();
}

bool PlayerControls::isBarWidget(const QWidget* widget) const
{
    // The bar is not a child of the area, so the player's event filter asks this to keep the bar
    // up while the mouse moves over it.
    return widget == m_bar || m_bar->isAncestorOf(widget);
}

void PlayerControls::hideBarUnlessPaused()
{
    if (m_engine && m_engine->isPaused())
        return;
    m_bar->hide();
}

void PlayerControls::updateActions()
{
    // Until movieStarted() the engine's abilities are not known, so everything stays disabled even
    // with an engine set.
    const bool movie = m_engine && m_started;
    const bool paused = movie && m_engine->isPaused();
    m_playPause->setEnabled(movie);
    m_playPause->setText(paused ? tr("Play") : tr("Pause"));
    m_mute->setEnabled(movie);

    // What the engine cannot do stays in view, disabled, with the reason.
    const bool seek = movie && m_engine->canSeek();
    // The same reason serves as tooltip for the seek, repeat and speed actions, which all need a
    // seekable movie.
    const QString noSeek = movie ? tr("This movie cannot jump to another place, repeat a part or "
                                      "change speed (Flash movies never can)")
                                 : QString();
    for (QAction* a : {m_rewind, m_back, m_forward, m_replay, m_markStart, m_markEnd, m_clearRepeat,
                       m_repeatStep}) {
        a->setEnabled(seek);
        a->setToolTip(seek ? QString() : noSeek);
    }
    m_loop->setEnabled(movie && m_engine->canLoop());
    const bool rate = movie && m_engine->canChangeRate();
    for (QAction* a : m_speeds->actions() + QList<QAction*>{m_slower, m_faster}) {
        a->setEnabled(rate);
        a->setToolTip(rate ? QString() : noSeek);
    }
    // Without a movie the 1× entry is checked and the bar shows 1.
    const double current = movie ? m_engine->rate() : 1.0;
    for (QAction* a : m_speeds->actions())
        a->setChecked(qFuzzyCompare(a->data().toDouble(), current));
    m_bar->setRate(current);
    m_bar->setRateEnabled(rate, noSeek);
    m_bar->setSeekable(seek, noSeek);
    if (movie)
        m_bar->setTimes(m_engine->position(), m_engine->duration());
    else
        m_bar->setTimes(-1, -1);
    m_bar->setVolume(m_volume);

    const SegmentRepeat::Stage stage = m_repeat.stage();
    // The A-B button shows as checked only for a repeat set by hand; a line repeat checks the L
    // action instead.
    m_repeatStep->setChecked(stage == SegmentRepeat::Stage::Repeating && !m_lineRepeat);
    // "A-…" tells that A is set and the next press sets B.
    m_repeatStep->setText(stage == SegmentRepeat::Stage::StartSet ? u"A-…"_s : u"A-B"_s);
    m_clearRepeat->setEnabled(seek && stage != SegmentRepeat::Stage::Off);

    // Subtitles: what the engine has, or why there are none.
    const bool subtitles = movie && m_engine->canShowSubtitles();
    const bool tracks = subtitles && !m_engine->subtitleTracks().isEmpty();
    const QString noSubtitles =
        !movie       ? QString()
        : !subtitles ? tr("Flash movies have no subtitles to show or to step through")
        : !tracks    ? tr("This lesson has no subtitles: put a subtitle file with the lesson's "
                             "name beside it (lesson.ko.srt, lesson.zh.srt)")
                     : QString();
    m_subtitleMenu->setEnabled(subtitles);
    m_subtitleMenu->menuAction()->setToolTip(subtitles ? QString() : noSubtitles);
    for (QAction* a :
         {m_previousLine, m_nextLine, m_repeatLine, m_shadow, m_showSubtitles, m_nextTrack}) {
        // Stepping, repeating and pausing at lines need seeking as well as tracks; showing
        // subtitles and switching tracks need only tracks.
        a->setEnabled(tracks && (seek || a == m_showSubtitles || a == m_nextTrack));
        a->setToolTip(tracks ? QString() : noSubtitles);
    }
    m_repeatLine->setChecked(m_lineRepeat && stage == SegmentRepeat::Stage::Repeating);
    // The engine's own visibility wins, so the check stays true even if the engine changes it
    // itself.
    if (subtitles)
        m_showSubtitles->setChecked(m_engine->subtitlesVisible());
    m_bar->setSubtitlesEnabled(subtitles, noSubtitles);
}

// Needs an engine: it is only reached from action slots, which run only while one is set.
void PlayerControls::applyRepeat()
{
    if (m_repeat.stage() == SegmentRepeat::Stage::Repeating)
        m_engine->repeatSegment(m_repeat.start(), m_repeat.end());
    else
        m_engine->clearSegment();
}

void PlayerControls::toggleLineRepeat()
{
    // L toggles: a running line repeat is cleared; any other state, an A-B repeat too, is replaced
    // by the bounds of the current line, or by no repeat when the engine reports no current line.
    const bool repeating = m_lineRepeat && m_repeat.stage() == SegmentRepeat::Stage::Repeating;
    m_repeat.clear();
    m_lineRepeat = false;
    if (!repeating) {
        if (const std::optional<SubtitleLine> line = m_engine->currentLine()) {
            m_repeat.markStart(line->start);
            m_repeat.markEnd(line->end);
            m_lineRepeat = true;
        }
    }
    applyRepeat();
}

void PlayerControls::nextSubtitleTrack()
{
    // Through every track, then none, then the first again.
    const QList<SubtitleTrack> tracks = m_engine->subtitleTracks();
    if (tracks.isEmpty())
        return;
    const int current = m_engine->subtitleTrack();
    const auto at = std::find_if(tracks.begin(), tracks.end(),
                                 [current](const SubtitleTrack& t) { return t.id == current; });
    // Track id 0 means none. With tracks 3 and 5: none or an unknown id goes to 3, 3 goes to 5,
    // and 5 goes to 0.
    int next = tracks.constFirst().id;
    if (at != tracks.end())
        next = std::next(at) == tracks.end() ? 0 : std::next(at)->id;
    m_engine->setSubtitleTrack(next);
}

void PlayerControls::fillSubtitleMenu()
{
    m_subtitleMenu->clear();
    if (m_engine) {
        fillSubtitleTracks();
        m_subtitleMenu->addSeparator();
    }
    m_subtitleMenu->addAction(m_showSubtitles);
    m_subtitleMenu->addAction(m_nextTrack);
}

void PlayerControls::fillSubtitleTracks()
{
    // An exclusive group makes the track entries act as radio buttons, only one checked.
    auto* group = new QActionGroup(m_subtitleMenu);
    const auto choice = [this, group](const QString& text, int id) {
        QAction* a = m_subtitleMenu->addAction(text);
        a->setCheckable(true);
        a->setChecked(m_engine->subtitleTrack() == id);
        group->addAction(a);
        // The engine is checked again because a menu action can be triggered after the engine has
        // gone.
        connect(a, &QAction::triggered, this, [this, id] {
            if (m_engine)
                m_engine->setSubtitleTrack(id);
        });
    };
    choice(tr("No subtitles"), 0);
    for (const SubtitleTrack& track : m_engine->subtitleTracks()) {
        QString text = track.name;
        // The track shown as a second line gets its name marked so it can be told apart.
        if (track.id == m_engine->secondSubtitleTrack())
            text = tr("%1 (second line)").arg(text);
        choice(text, track.id);
    }
}

void PlayerControls::seekTo(qint64 milliseconds)
{
    if (!m_engine || !m_engine->canSeek())
        return;
    // The target is kept within the movie: with a duration of 60000, 58000 + 5000 becomes 60000
    // and -3000 becomes 0. With no known duration (zero or less) only the lower bound applies.
    qint64 target = std::max<qint64>(0, milliseconds);
    if (const qint64 duration = m_engine->duration(); duration > 0)
        target = std::min(target, duration);
    m_engine->setPosition(target);
    // The bar shows the new time at once instead of waiting for the engine's next positionChanged.
    m_bar->setTimes(target, m_engine->duration());
}

void PlayerControls::seekBy(qint64 milliseconds)
{
    // Reads the engine's position before seekTo() checks for one, so it relies on the callers'
    // engine guard.
    seekTo(m_engine->position() + milliseconds);
}

void PlayerControls::stepRate(int direction)
{
    const QList<double>& steps = rates();
    // The nearest step is found first and then moved one place: at 1.1 the nearest is 1.0 (index
    // 2), so faster gives 1.25; at 2.0 faster clamps to the last index and stays 2.0. On a tie,
    // such as 0.875, min_element keeps the first, 0.75.
    const double current = m_engine->rate();
    // The nearest step, so that a rate set elsewhere still steps sensibly.
    const auto nearest =
        std::min_element(steps.begin(), steps.end(), [current](double a, double b) {
            return std::abs(a - current) < std::abs(b - current);
        });
    const qsizetype index =
        std::clamp<qsizetype>(nearest - steps.begin() + direction, 0, steps.size() - 1);
    setRate(steps.at(index));
}

void PlayerControls::setRate(double rate)
{
    // Speed menu entries call this directly, so the engine and its ability are checked here.
    if (m_engine && m_engine->canChangeRate())
        m_engine->setRate(rate);
}

void PlayerControls::applyVolume()
{
    if (!m_engine)
        return;
    // Volume and mute are set apart, so unmuting brings back the volume last chosen on the bar.
    m_engine->setVolume(m_volume);
    m_engine->setMuted(m_mute->isChecked());
}
