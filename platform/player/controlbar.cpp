// SPDX-License-Identifier: GPL-3.0-or-later
#include "controlbar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {
// Shared by setFixedHeight() and preferredHeight(), so the room reserved for the bar matches its
// real height.
constexpr int kHeight = 30;

QString clock(qint64 milliseconds)
{
    // Any negative time shows as the placeholder.
    if (milliseconds < 0)
        return u"--:--"_s;
    const qint64 seconds = milliseconds / 1000;
    // Minutes are not capped at 60: 125400 ms gives 125 s, which is "2:05", and 3725000 ms gives
    // "62:05".
    return u"%1:%2"_s.arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}
} // namespace

ControlBar::ControlBar(const Actions& actions, QWidget* parent)
    : QWidget(parent), m_position(new QSlider(Qt::Horizontal, this)), m_time(new QLabel(this)),
      m_speed(new QToolButton(this)), m_subtitles(new QToolButton(this)),
      m_volume(new QSlider(Qt::Horizontal, this))
{
    setAutoFillBackground(true);
    // Light on dark over any movie; set here, as the skin's style sheet is made for the window.
    setStyleSheet(u"ControlBar { background: #202020; }"
                  "QLabel, QToolButton { color: #eeeeee; padding: 0 3px; }"
                  "QToolButton:disabled { color: #777777; }"
                  "QLabel:disabled { color: #777777; }"
                  "QToolButton:checked { background: #4a4a4a; border-radius: 3px; }"
                  // Slim sliders that look off when they are: the style's own are light grey
                  // either way.
                  "QSlider::groove:horizontal { height: 4px; background: #5a5a5a;"
                  " border-radius: 2px; }"
                  "QSlider::sub-page:horizontal { background: #3d8ee0; border-radius: 2px; }"
                  "QSlider::handle:horizontal { width: 10px; margin: -4px 0; border-radius: 5px;"
                  " background: #eeeeee; }"
                  "QSlider::groove:horizontal:disabled, QSlider::sub-page:horizontal:disabled"
                  " { background: #3a3a3a; }"
                  "QSlider::handle:horizontal:disabled { background: #3a3a3a; }"_s);

    // Keys belong to the player: nothing on the bar takes the focus from it.
    m_position->setFocusPolicy(Qt::NoFocus);
    // An empty range until the first setTimes().
    m_position->setRange(0, 0);
    m_position->setToolTip(tr("Position (Left/Right: 5 s)"));
    m_time->setText(clock(-1));
    m_speed->setFocusPolicy(Qt::NoFocus);
    m_speed->setPopupMode(QToolButton::InstantPopup);
    m_speed->setMenu(actions.speeds);
    m_speed->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_speed->setAutoRaise(true);
    m_speed->setToolTip(tr("Speed ([ and ])"));
    m_subtitles->setFocusPolicy(Qt::NoFocus);
    m_subtitles->setPopupMode(QToolButton::InstantPopup);
    m_subtitles->setMenu(actions.subtitles);
    m_subtitles->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_subtitles->setAutoRaise(true);
    m_subtitles->setText(tr("Subtitles"));
    m_volume->setFocusPolicy(Qt::NoFocus);
    m_volume->setRange(0, 100);
    m_volume->setValue(100);
    m_volume->setFixedWidth(60);
    m_volume->setToolTip(tr("Volume"));
    // Shows "1×" before the player reports any rate.
    setRate(1.0);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 6, 2);
    layout->setSpacing(4);
    layout->addWidget(button(actions.playPause));
    // The only stretch factor, so the position slider takes the width the other widgets leave.
    layout->addWidget(m_position, 1);
    layout->addWidget(m_time);
    layout->addWidget(button(actions.repeat));
    layout->addWidget(m_speed);
    layout->addWidget(m_subtitles);
    layout->addWidget(button(actions.mute));
    layout->addWidget(m_volume);
    setFixedHeight(kHeight);

    // While the handle is held, setTimes() leaves the slider alone, and the seek waits for the
    // release.
    connect(m_position, &QSlider::sliderPressed, this, [this] { m_dragging = true; });
    connect(m_position, &QSlider::sliderReleased, this, [this] {
        m_dragging = false;
        emit seekRequested(m_position->value());
    });
    // A click beside the handle pages the slider; it is a seek too.
    connect(m_position, &QSlider::actionTriggered, this, [this](int action) {
        // With the page step of 5000 ms, a click beside the handle moves 5 s. sliderPosition()
        // already holds the stepped position.
        if (action == QAbstractSlider::SliderPageStepAdd ||
            action == QAbstractSlider::SliderPageStepSub)
            emit seekRequested(m_position->sliderPosition());
    });
    // Maps the slider's 0 to 100 onto 0 to 1, so 60 becomes 0.6.
    connect(m_volume, &QSlider::valueChanged, this,
            [this](int value) { emit volumeRequested(float(value) / 100.0f); });
}

int ControlBar::preferredHeight()
{
    return kHeight;
}

QToolButton* ControlBar::button(QAction* action)
{
    auto* result = new QToolButton(this);
    // The button takes its text, enabled and checked state from the action and follows its
    // changes.
    result->setDefaultAction(action);
    result->setFocusPolicy(Qt::NoFocus);
    result->setAutoRaise(true);
    result->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return result;
}

void ControlBar::setTimes(qint64 position, qint64 duration)
{
    m_duration = duration;
    // With a position of 65000 and a duration of 300000, this shows "1:05 / 5:00". An unknown
    // duration shows "--:-- / --:--" whatever the position.
    m_time->setText(clock(duration < 0 ? -1 : position) + u" / "_s + clock(duration));
    m_time->setEnabled(duration >= 0); // dimmed when the engine knows no times
    if (m_dragging)
        return;
    // The slider's signals are blocked while the player sets it, so these updates reach no
    // listener.
    const QSignalBlocker quiet(m_position);
    // A negative duration leaves the range 0 to 0.
    m_position->setRange(0, int(std::max<qint64>(0, duration)));
    m_position->setPageStep(5000);
    // The position is kept inside the range: 310000 against a duration of 300000 puts the handle
    // at 300000.
    m_position->setValue(int(std::clamp<qint64>(position, 0, std::max<qint64>(0, duration))));
}

void ControlBar::setSeekable(bool seekable, const QString& whyNot)
{
    m_position->setEnabled(seekable);
    // When disabled, the tooltip gives the reason instead of the key hint.
    m_position->setToolTip(seekable ? tr("Position (Left/Right: 5 s)") : whyNot);
}

void ControlBar::setVolume(float volume)
{
    // Blocked so a volume set by the player is not sent back as volumeRequested. For example,
    // 0.456 becomes qRound(45.6), which is 46.
    const QSignalBlocker quiet(m_volume);
    m_volume->setValue(qRound(volume * 100));
}

void ControlBar::setRate(double rate)
{
    // The default number format drops trailing zeros: 1.0 shows "1×" and 1.25 shows "1.25×".
    m_speed->setText(QString::number(rate) + u'×');
}

void ControlBar::setRateEnabled(bool enabled, const QString& whyNot)
{
    m_speed->setEnabled(enabled);
    m_speed->setToolTip(enabled ? tr("Speed ([ and ])") : whyNot);
}

void ControlBar::setSubtitlesEnabled(bool enabled, const QString& whyNot)
{
    m_subtitles->setEnabled(enabled);
    m_subtitles->setToolTip(enabled ? tr("Subtitles (V: on/off, J: next track)") : whyNot);
}
