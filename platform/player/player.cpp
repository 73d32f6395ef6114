// SPDX-License-Identifier: GPL-3.0-or-later
#include "player.h"

#include "flashview.h"
#include "movieaddress.h"
#include "playerscheme.h"
#include "videoview.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QStackedLayout>
#include <QWebEngineUrlScheme>

using namespace Qt::StringLiterals;

namespace {
QString& filesDirSetting()
{
    static QString dir;
    return dir;
}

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

void Player::registerSchemes()
{
    QWebEngineUrlScheme scheme(PlayerSchemeHandler::scheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
    // Qt's FFmpeg backend has crashed here without a sound device; Debian's GStreamer one is
    // used unless the user chose otherwise.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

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
      m_message(blackLabel(this))
{
    m_stack->addWidget(m_idle);
    m_stack->addWidget(m_message);
    setBaseDir(QCoreApplication::applicationDirPath());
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

FlashView* Player::flashView()
{
    if (!m_flash) {
        m_flash = new FlashView(filesDir(), this);
        m_stack->addWidget(m_flash);
        connect(m_flash, &FlashView::playing, this, [this] { setState(State::Playing); });
        connect(m_flash, &FlashView::failed, this, &Player::fail);
    }
    return m_flash;
}

VideoView* Player::videoView()
{
    if (!m_video) {
        m_video = new VideoView(this);
        m_stack->addWidget(m_video);
        connect(m_video, &VideoView::playing, this, [this] { setState(State::Playing); });
        connect(m_video, &VideoView::failed, this, &Player::fail);
    }
    return m_video;
}

void Player::stopAll()
{
    if (m_flash)
        m_flash->stop();
    if (m_video)
        m_video->stop();
}

void Player::play()
{
    stopAll();
    m_error.clear();
    const MovieAddress address(m_movie, m_baseDir);
    setState(State::Loading);
    if (address.isLocal() && !QFileInfo(address.url().toLocalFile()).isFile()) {
        fail(tr("找不到文件"));
        return;
    }
    if (address.kind() == MovieAddress::Kind::Flash) {
        m_stack->setCurrentWidget(flashView());
        m_flash->play(address);
    } else {
        m_stack->setCurrentWidget(videoView());
        m_video->play(address.url());
    }
}

void Player::fail(QString reason)
{
    if (m_state == State::Failed)
        return;
    stopAll();
    m_error = std::move(reason);
    m_message->setText(tr("无法播放影片") + u"\n\n"_s + m_movie + u"\n"_s + m_error);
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
