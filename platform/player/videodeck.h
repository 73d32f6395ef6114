// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMediaPlayer>
#include <QVideoWidget>

class QAudioOutput;
class QTimer;
class QVideoFrame;

// One Qt Multimedia player with its own picture and sound. The video view starts each movie on
// an idle deck and lets go of the last one once the new one shows: in Qt 6.4 on GStreamer,
// stopping or replacing a playing movie holds the event thread for about 300 ms, while a movie
// paused a moment before stops at once.
class VideoDeck : public QVideoWidget
{
    Q_OBJECT
public:
    enum class Use {
        Idle,     // holds no movie
        Playing,  // holds the view's movie
        Retiring, // silenced, waiting to be released
    };

    // Made only here: the picture's renderer is set up before any movie is loaded.
    static VideoDeck* create(QWidget* parent);
    ~VideoDeck() override;

    // Loads the movie and starts it from its beginning at 1x.
    void load(const QUrl& url, float volume, bool muted, bool looping);
    // Silences the movie now and releases it a little later unless release() comes first.
    void retire();
    // Lets go of the movie; the deck is idle afterwards. A playing movie is paused first and let
    // go of a moment later, a movie still being prepared once it is prepared.
    void release();
    Use use() const { return m_use; }

    QMediaPlayer* player() const { return m_player; }
    QAudioOutput* audio() const { return m_audio; }

signals:
    // The movie's first picture reached the deck, or it is playing without pictures.
    void shown();
    // The movie is buffered and plays.
    void playing();
    void failed(const QString& reason);
    // The deck let go of its movie and is idle.
    void released();
    void positionChanged(qint64 milliseconds);
    void playbackStateChanged(QMediaPlayer::PlaybackState state);

private:
    explicit VideoDeck(QWidget* parent);
    void makePlayer();
    void fail(const QString& reason);
    void frameArrived(const QVideoFrame& frame);

    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_audio;
    QTimer* m_startWatch;
    QTimer* m_releaseWatch;
    QString m_firstError; // later errors are often generic restatements of the first
    Use m_use = Use::Idle;
    bool m_settled = false; // loaded, failed or playing: past the pipeline's preparation
    int m_restarts = 0;
    bool m_shown = false;
};
