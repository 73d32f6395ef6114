// SPDX-License-Identifier: GPL-3.0-or-later
#include "player.h"

#include "moviesource.h"
#include "mpvview.h"
#include "platform/browser/webengine.h"
#include "playercontrols.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QStackedLayout>
#include <QTimer>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
QString& filesDirSetting()
{
    static QString dir;
    return dir;
}

struct EngineType
{
    bool (*handles)(const MovieSource& source);
    MovieEngine* (*make)(QWidget* parent);
};

// Tried in this order; the first that handles an address plays it. A new engine is one line here.
const EngineType kEngineTypes[] = {
    {[](const MovieSource& source) { return source.isFlash(); },
     [](QWidget* p) { return WebEngine::instance().createFlashEngine(Player::filesDir(), p); }},
    {&MpvView::handles, [](QWidget* p) -> MovieEngine* { return new MpvView(p); }},
};

QLabel* blackLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText); // addresses are shown as they are, never as markup
    label->setMargin(24);
    label->setAutoFillBackground(true);
    // Set, not inherited: on the course page the parent's role is the button face.
    label->setBackgroundRole(QPalette::Window);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, QColor(0xdd, 0xdd, 0xdd));
    label->setPalette(palette);
    return label;
}
} // namespace

void Player::setFilesDir(const QString& dir)
{
    filesDirSetting() = dir;
}

QString Player::filesDir()
{
    const QString& dir = filesDirSetting();
    return dir.isEmpty() ? QCoreApplication::applicationDirPath() + u"/player"_s : dir;
}

Player::Player(QWidget* parent)
    : QWidget(parent), m_stack(new QStackedLayout(this)), m_idle(blackLabel(this)),
      m_message(blackLabel(this)), m_engines(std::size(kEngineTypes), nullptr),
      m_controls(new PlayerControls(this))
{
    m_stack->addWidget(m_idle);
    m_stack->addWidget(m_message);
    setBaseDir(QCoreApplication::applicationDirPath());
    // A click on the movie gives the player the keyboard, for its keys.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // The engines' views take the mouse and keys themselves (the web view does); the bar comes
    // up for any of them.
    qApp->installEventFilter(this);
}

Player::~Player() = default;

void Player::setBaseDir(const QString& dir)
{
    m_baseDir = dir;
}
QString Player::baseDir() const
{
    return m_baseDir;
}
void Player::setMovie(const QString& address)
{
    m_movie = address;
}
QString Player::movie() const
{
    return m_movie;
}
QWidget* Player::currentView() const
{
    return m_stack->currentWidget();
}

MovieEngine* Player::engineFor(const MovieSource& source)
{
    for (std::size_t i = 0; i < m_engines.size(); ++i) {
        if (!kEngineTypes[i].handles(source))
            continue;
        MovieEngine*& engine = m_engines[i];
        if (!engine) {
            engine = kEngineTypes[i].make(this);
            m_stack->addWidget(engine);
            connect(engine, &MovieEngine::playing, this, [this, engine] {
                if (engine != m_current)
                    return;
                setState(State::Playing);
                m_controls->movieStarted();
            });
            connect(engine, &MovieEngine::failed, this, [this, engine](const QString& reason) {
                if (engine == m_current)
                    fail(reason);
            });
        }
        return engine;
    }
    return nullptr;
}

void Player::stopAll()
{
    for (MovieEngine* engine : m_engines) {
        if (engine)
            engine->stop();
    }
}

void Player::play()
{
    m_current = nullptr;
    m_controls->setEngine(nullptr);
    m_error.clear();
    const MovieSource source(m_movie, m_baseDir);
    setState(State::Loading);
    if (!source.problem().isEmpty()) {
        fail(source.problem());
        return;
    }
    MovieEngine* engine = nullptr;
    try {
        engine = engineFor(source);
    } catch (const WebEngineError& e) {
        fail(tr("Flash lessons cannot be played here: %1").arg(QString::fromLocal8Bit(e.what())));
        return;
    }
    if (!engine) {
        fail(tr("No player for this kind of movie"));
        return;
    }
    // The engine that plays next replaces its movie itself, which is quicker than stopping it
    // first; the others stop.
    for (MovieEngine* other : m_engines) {
        if (other && other != engine)
            other->stop();
    }
    m_current = engine;
    m_stack->setCurrentWidget(m_current);
    for (MovieEngine* engine : m_engines) {
        if (engine && engine != m_current)
            engine->hide(); // one shown beneath the idle area, readied for later
    }
    m_controls->setEngine(m_current);
    m_current->play(source);
}

void Player::prepare(const QString& address)
{
    QTimer::singleShot(0, this, [this, address] {
        const MovieSource source(address, m_baseDir);
        MovieEngine* engine = nullptr;
        try {
            engine = engineFor(source);
        } catch (const WebEngineError&) {
            return; // the lesson itself will say why it cannot play
        }
        if (!engine)
            return;
        // A web view's first show sets up its compositing, which the first movie would wait
        // for; the engine is shown beneath the idle area, which covers it.
        if (m_stack->currentWidget() == m_idle && !engine->isVisible()) {
            engine->setGeometry(m_idle->geometry());
            engine->lower();
            engine->show();
        }
        engine->prepare(source);
    });
}

void Player::prepareLessons(const QStringList& addresses)
{
    // Judged by name, which costs nothing for a long list; the address prepared is examined in
    // full, and its engine chosen as for playing it.
    const auto flash = std::find_if(addresses.cbegin(), addresses.cend(), &MovieSource::namesFlash);
    const auto other = std::find_if_not(addresses.cbegin(), addresses.cend(), [](const QString& a) {
        return MovieSource::namesFlash(a) || a.trimmed().isEmpty();
    });
    for (const auto& lesson : {flash, other}) {
        if (lesson != addresses.cend())
            prepare(*lesson);
    }
}

void Player::fail(QString reason)
{
    if (m_state == State::Failed)
        return;
    stopAll();
    m_controls->setEngine(nullptr);
    m_error = std::move(reason);
    m_message->setText(tr("Cannot play the movie") + u"\n\n"_s + m_movie + u"\n"_s + m_error);
    m_stack->setCurrentWidget(m_message);
    setState(State::Failed);
}

void Player::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

// An application-wide filter sees every object, the web engine's own among them, which is built
// without RTTI: the sanitizer's dynamic type check takes those for broken objects. Here they are
// only asked whether they are widgets and compared by address.
__attribute__((no_sanitize("vptr"))) bool Player::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return QWidget::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::KeyPress:
        if (widget == this || isAncestorOf(widget) || m_controls->isBarWidget(widget))
            m_controls->showBar();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // The bar is a window of its own: it follows the area wherever the window goes.
        if (widget == window())
            m_controls->placeBar();
        break;
    case QEvent::WindowDeactivate:
        if (widget == window())
            m_controls->hideBar();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void Player::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_controls->hideBar();
}

void Player::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_controls->placeBar();
}

void Player::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_current && m_state == State::Playing)
        m_controls->menu()->popup(event->globalPos());
}
