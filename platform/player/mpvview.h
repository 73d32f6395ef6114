// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "movieengine.h"

#include <memory>
#include <vector>

class MpvCanvas;
struct MpvLibrary;
struct mpv_event;
struct mpv_handle;
struct mpv_node;

// Plays ordinary video files and http(s) streams with libmpv, loaded when first needed and drawn
// by mpv into a native child window (X11) or through its render API into an OpenGL widget. Every
// control of the engine interface: seeking, A-B repeat, speed with the pitch kept, and
// subtitles, with files beside the lesson loaded by name. mpv's own events drive everything shown;
// its settings keep it from reading anything but the movie asked for (see start()).
class MpvView : public MovieEngine
{
    Q_OBJECT
public:
    explicit MpvView(QWidget* parent = nullptr);
    ~MpvView() override;

    // Whatever is not Flash and is a local file or an http(s) address.
    static bool handles(const MovieSource& source);
    // The subtitle files beside a local movie that go with it: its base name, an optional
    // language part and .srt, .vtt or .ass ("lesson.ko.srt"), regular files only.
    static QStringList subtitleFilesFor(const QString& moviePath);

    void prepare(const MovieSource& source) override;
    void play(const MovieSource& source) override;
    void stop() override;
    void pause() override;
    void resume() override;
    bool isPaused() const override { return m_paused; }
    void setVolume(float volume) override;
    void setMuted(bool muted) override;
    qint64 position() const override;
    qint64 duration() const override;
    bool canSeek() const override { return m_seekable; }
    void setPosition(qint64 milliseconds) override;
    bool canLoop() const override { return true; }
    void setLooping(bool looping) override;
    bool canChangeRate() const override { return true; }
    double rate() const override { return m_speed; }
    void setRate(double rate) override;
    void repeatSegment(qint64 start, qint64 end) override;
    void clearSegment() override;

    bool canShowSubtitles() const override { return true; }
    QList<SubtitleTrack> subtitleTracks() const override { return m_tracks; }
    int subtitleTrack() const override { return m_sid; }
    int secondSubtitleTrack() const override { return m_secondSid; }
    void setSubtitleTrack(int id) override;
    bool subtitlesVisible() const override { return m_subtitlesVisible; }
    void setSubtitlesVisible(bool visible) override;
    void stepLine(int direction) override;
    std::optional<SubtitleLine> currentLine() const override;
    void setPauseAtLineEnd(bool pause) override;

    // Whether mpv says the sound is off.
    bool isMuted() const { return m_muted; }
    // The address mpv was last given; empty after a stop.
    QString loadedAddress() const { return m_address; }
    // The picture drawn through mpv's render API; none on X11 (mpv draws into a native window of
    // its own), where there is no OpenGL, or before the first prepare() or play().
    MpvCanvas* canvas() const { return m_canvas; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Destroy
    {
        const MpvLibrary* api;
        void operator()(mpv_handle* mpv) const;
    };

    // Loads libmpv and starts the player, once; false with the reason in m_startError.
    bool start();

    void drainEvents();
    void handle(const mpv_event& event);
    void propertyChanged(quint64 id, const void* data);
    void chooseSubtitles(const mpv_node& trackList);
    void frameDrawn();
    // Sent now, or once mpv is started.
    void command(std::initializer_list<QByteArray> args);
    void send(const std::vector<QByteArray>& args, quint64 reply = 0);
    void setProperty(const char* name, const QByteArray& value);

    const MpvLibrary* m_api = nullptr;
    std::unique_ptr<mpv_handle, Destroy> m_mpv;
    QString m_startError;
    std::vector<std::vector<QByteArray>> m_waiting; // commands given before mpv was started
    MpvCanvas* m_canvas = nullptr; // mpv's render API; none without OpenGL or on X11
    QWidget* m_surface = nullptr;  // on X11, the native window mpv draws into itself
    QString m_address;
    QList<SubtitleTrack> m_tracks;
    int m_sid = 0;
    int m_secondSid = 0;
    bool m_subtitlesVisible = true;
    bool m_warmingUp = false;   // prepare() opened a lesson to draw its first picture unseen
    bool m_loading = false;     // asked for a movie that has not shown its first frame yet
    bool m_restarted = false;   // its playback began; the next frame drawn is its first
    bool m_paused = false;      // as mpv last reported
    int m_pendingLoads = 0;     // lessons asked for that mpv has not taken up yet
    qint64 m_currentEntry = -1; // mpv's number of the lesson shown; -1 while none is
    bool m_seekable = false;
    bool m_muted = false;
    double m_position = -1; // seconds, as mpv reports them
    double m_duration = -1;
    double m_speed = 1.0;
    std::optional<double> m_lineStart;
    std::optional<double> m_lineEnd;
    QString m_lineText;
    bool m_pauseAtLineEnd = false;
};
