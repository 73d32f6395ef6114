// SPDX-License-Identifier: GPL-3.0-or-later
#include "mpvview.h"

#include "moviesource.h"
#include "mpvcanvas.h"
#include "mpvlibrary.h"
#include "platform/browser/webengine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QOpenGLContext>
#include <QPlatformSurfaceEvent>
#include <QVBoxLayout>
#include <QWindow>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {
// What mpv tells through observed properties; the number comes back with each change.
enum Observed : quint64 {
    Pause = 1,
    TimePos,
    Duration,
    Speed,
    Seekable,
    Mute,
    Sid,
    SecondarySid,
    SubVisibility,
    SubText,
    SubStart,
    SubEnd,
    TrackList,
};
constexpr quint64 kLoadReply = 100;
constexpr quint64 kTrackListReply = 200;
constexpr quint64 kWarmUpReply = 300;

// Reached the end of a line: the position is this close to where the line said it ends.
constexpr double kLineEndSlack = 0.3;

// The native window mpv draws into itself. Qt paints none of it, nor copies the window's
// backing store over it.
class Surface : public QWidget
{
public:
    explicit Surface(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_DontCreateNativeAncestors); // only this one is native
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_TransparentForMouseEvents); // clicks and moves are the view's
        setMouseTracking(true);                         // moves over the picture bring up the bar
    }
    QPaintEngine* paintEngine() const override { return nullptr; }
};

const QStringList kSubtitleSuffixes = {u"srt"_s, u"vtt"_s, u"ass"_s};

bool isRegularFile(const QString& path)
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isKorean(const QString& language)
{
    return language.startsWith("ko"_L1, Qt::CaseInsensitive);
}

bool isChinese(const QString& language)
{
    static const QStringList other = {u"chi"_s, u"chs"_s, u"cht"_s, u"cn"_s, u"sc"_s, u"tc"_s};
    return language.startsWith("zh"_L1, Qt::CaseInsensitive) ||
           other.contains(language, Qt::CaseInsensitive);
}

QString nodeString(const mpv_node& node)
{
    return node.format == MPV_FORMAT_STRING ? QString::fromUtf8(node.u.string) : QString();
}

// "no" and other non-numbers are no track.
int trackId(const char* text)
{
    return text ? QByteArray(text).toInt() : 0;
}

QList<SubtitleTrack> subtitleTracksOf(const mpv_node& list)
{
    QList<SubtitleTrack> tracks;
    if (list.format != MPV_FORMAT_NODE_ARRAY)
        return tracks;
    for (int i = 0; i < list.u.list->num; ++i) {
        const mpv_node& entry = list.u.list->values[i];
        if (entry.format != MPV_FORMAT_NODE_MAP)
            continue;
        SubtitleTrack track;
        QString type;
        QString title;
        QString file;
        const mpv_node_list& map = *entry.u.list;
        for (int k = 0; k < map.num; ++k) {
            const QByteArray key = map.keys[k];
            const mpv_node& value = map.values[k];
            if (key == "id" && value.format == MPV_FORMAT_INT64)
                track.id = int(value.u.int64);
            else if (key == "type")
                type = nodeString(value);
            else if (key == "lang")
                track.language = nodeString(value);
            else if (key == "title")
                title = nodeString(value);
            else if (key == "external-filename")
                file = QFileInfo(nodeString(value)).fileName();
        }
        if (type != "sub"_L1 || track.id <= 0)
            continue;
        // "lesson.ko.srt": the part before the extension names the language.
        if (track.language.isEmpty() && QFileInfo(file).completeBaseName().contains(u'.'))
            track.language = QFileInfo(file).completeBaseName().section(u'.', -1);
        const QString language =
            track.language.isEmpty() ? QString() : QLocale(track.language).nativeLanguageName();
        QStringList parts;
        if (!language.isEmpty() && QLocale(track.language).language() != QLocale::C)
            parts << language;
        if (!file.isEmpty())
            parts << file;
        else if (!title.isEmpty())
            parts << title;
        track.name = parts.isEmpty() ? MpvView::tr("Track %1").arg(track.id) : parts.join(u" · "_s);
        tracks << track;
    }
    return tracks;
}
} // namespace

void MpvView::Destroy::operator()(mpv_handle* mpv) const
{
    api->terminateDestroy(mpv);
}

MpvView::MpvView(QWidget* parent) : MovieEngine(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    setMouseTracking(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setBackgroundRole(QPalette::Window); // not the parent's, which may be the button face
    setAutoFillBackground(true);
}

MpvView::~MpvView()
{
    if (!m_mpv)
        return;
    m_api->setWakeupCallback(m_mpv.get(), nullptr, nullptr);
    // The render context goes before the player, as mpv requires.
    delete m_canvas;
}

bool MpvView::start()
{
    if (m_mpv)
        return true;
    QString error;
    m_api = MpvLibrary::load(&error);
    if (!m_api) {
        m_startError = tr("Video lessons need libmpv (package libmpv2), which cannot be loaded: %1")
                           .arg(error);
        return false;
    }
    // mpv's threads read the environment, which the web engine writes while it starts. Without
    // the engine's module no engine starts, and nothing writes it.
    try {
        WebEngine::instance().startEngine();
    } catch (const WebEngineError&) {
    }
    std::unique_ptr<mpv_handle, Destroy> mpv(m_api->create(), Destroy{m_api});
    if (!mpv) {
        m_startError = tr("The video player cannot be started");
        return false;
    }
    QString failure; // the first setting mpv refused
    const auto setOption = [&](const char* name, const char* value) {
        const int code = m_api->setOptionString(mpv.get(), name, value);
        if (code < 0 && failure.isEmpty())
            failure = tr("The video player does not take the setting %1=%2: %3")
                          .arg(QString::fromUtf8(name), QString::fromUtf8(value),
                               QString::fromUtf8(m_api->errorString(code)));
    };
    // Without OpenGL (the offscreen platform) there is no picture to draw into: the lesson is
    // heard and its controls work, and mpv opens no window of its own.
    // On X11 mpv draws on its own thread into a native child window, as the mpv program draws
    // into its window: neither its frames nor its switches wait for our event thread or for the
    // window's composition, and it makes its OpenGL context itself (Qt has none on X11 here).
    // Elsewhere it draws through its render API into an OpenGL widget.
    const bool embedded = QGuiApplication::platformName() == "xcb"_L1;
    const bool drawn = embedded || QOpenGLContext().create();
    if (embedded) {
        if (!m_surface) {
            m_surface = new Surface(this);
            m_surface->hide(); // shown with a lesson
            layout()->addWidget(m_surface);
        }
        setOption("wid", QByteArray::number(m_surface->winId()).constData());
        // mpv's window lives inside ours: mpv lets go of it before ours goes (closing the
        // program's window destroys its native windows before the widgets).
        m_surface->windowHandle()->installEventFilter(this);
        setOption("vo", "gpu");
        setOption("gpu-sw", "yes");       // also where OpenGL is drawn by the processor, as Qt's is
        setOption("force-window", "yes"); // its renderer made now, not at the first lesson
        // The mouse goes on to the player: mpv takes no clicks or moves and hides no cursor.
        setOption("input-cursor", "no");
        setOption("cursor-autohide", "no");
    } else {
        setOption("vo", drawn ? "libmpv" : "null");
    }
    // Lessons come from course packages anyone can make: mpv reads nothing but the movie asked
    // for and the subtitle files we hand it, and takes no orders from anywhere but us.
    setOption("config", "no");       // no user configuration files
    setOption("load-scripts", "no"); // no user scripts
    setOption("ytdl", "no");         // no youtube-dl hook running programs
    setOption("osc", "no");          // no on-screen controller: the bar is ours
    setOption("load-stats-overlay", "no");
    setOption("load-osd-console", "no");
    setOption("load-auto-profiles", "no");
    setOption("input-default-bindings", "no"); // keys are the player's
    setOption("input-builtin-bindings", "no");
    setOption("input-vo-keyboard", "no");
    setOption("terminal", "no");
    setOption("resume-playback", "no"); // writes nothing ("watch later")
    setOption("save-position-on-quit", "no");
    // No file opens another: mpv's playlist, EDL and CUE readers, ordered chapters, archives and
    // FFmpeg's references (HLS segments) are all refused.
    setOption("access-references", "no");
    setOption("load-unsafe-playlists", "no");
    // Subtitles beside the lesson are added by name (subtitleFilesFor); nothing else is guessed.
    setOption("sub-auto", "no");
    setOption("audio-file-auto", "no");
    setOption("cover-art-auto", "no");

    // Decoding on the processor: probing for GPU decoders loads drivers that are not there.
    setOption("hwdec", "no");
    setOption("gpu-hwdec-interop", "no");
    setOption("idle", "yes");      // stays ready between lessons
    setOption("keep-open", "yes"); // a lesson that ends shows its last picture, paused
    setOption("hr-seek", "yes");   // A-B marks and 5 s steps land where asked, not on a keyframe
    setOption("osd-level", "0");   // no mpv texts over the lesson; subtitles stay
    setOption("network-timeout", "15");
    setOption("audio-client-name", "lumetra");
    // The sound server desktops run, through its PulseAudio face first: trying PipeWire's own
    // first fills the terminal with its complaints where only PulseAudio runs.
    setOption("ao", "pulse,pipewire,alsa");
    // Korean and Chinese in their own glyphs.
    setOption("sub-font", "Noto Sans CJK SC");
    // The main line sits above the player's bar, which covers the movie's bottom edge while it
    // shows (in mpv's 720-line subtitle units: about 40 pixels of the player area).
    setOption("sub-margin-y", "60");
    if (failure.isEmpty()) {
        if (const int code = m_api->initialize(mpv.get()); code < 0)
            failure = tr("The video player cannot be started: %1")
                          .arg(QString::fromUtf8(m_api->errorString(code)));
    }
    if (!failure.isEmpty()) {
        m_startError = failure;
        return false;
    }
    m_mpv = std::move(mpv);
    m_startError.clear();

    const auto observe = [this](Observed id, const char* name, mpv_format format) {
        m_api->observeProperty(m_mpv.get(), id, name, format);
    };
    observe(Pause, "pause", MPV_FORMAT_FLAG);
    observe(TimePos, "time-pos", MPV_FORMAT_DOUBLE);
    observe(Duration, "duration", MPV_FORMAT_DOUBLE);
    observe(Speed, "speed", MPV_FORMAT_DOUBLE);
    observe(Seekable, "seekable", MPV_FORMAT_FLAG);
    observe(Mute, "mute", MPV_FORMAT_FLAG);
    observe(Sid, "sid", MPV_FORMAT_STRING);
    observe(SecondarySid, "secondary-sid", MPV_FORMAT_STRING);
    observe(SubVisibility, "sub-visibility", MPV_FORMAT_FLAG);
    observe(SubText, "sub-text", MPV_FORMAT_STRING);
    observe(SubStart, "sub-start", MPV_FORMAT_DOUBLE);
    observe(SubEnd, "sub-end", MPV_FORMAT_DOUBLE);
    observe(TrackList, "track-list", MPV_FORMAT_NODE);
    m_api->setWakeupCallback(
        m_mpv.get(),
        [](void* view) {
            // mpv's thread: only ask the event thread to look.
            QMetaObject::invokeMethod(static_cast<MpvView*>(view), &MpvView::drainEvents,
                                      Qt::QueuedConnection);
        },
        this);

    if (drawn && !embedded) {
        m_canvas = new MpvCanvas(*m_api, m_mpv.get(), this);
        connect(m_canvas, &MpvCanvas::frameDrawn, this, &MpvView::frameDrawn);
        layout()->addWidget(m_canvas);
        // Its render context now, before mpv looks for it in the lesson that follows.
        if (isVisible())
            m_canvas->show();
    }
    // What was asked for before mpv was there, in the order it was asked.
    for (const std::vector<QByteArray>& args : std::exchange(m_waiting, {}))
        send(args);
    return true;
}

void MpvView::command(std::initializer_list<QByteArray> args)
{
    if (m_mpv)
        send(args);
    else
        m_waiting.emplace_back(args);
}

void MpvView::send(const std::vector<QByteArray>& args, quint64 reply)
{
    std::vector<const char*> argv;
    for (const QByteArray& arg : args)
        argv.push_back(arg.constData());
    argv.push_back(nullptr);
    m_api->commandAsync(m_mpv.get(), reply, argv.data());
}

void MpvView::setProperty(const char* name, const QByteArray& value)
{
    command({"set", name, value});
}

bool MpvView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::PlatformSurface && m_surface &&
        watched == m_surface->windowHandle() &&
        static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
            QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed &&
        m_mpv) {
        // The next lesson starts mpv again, in the window made then.
        m_api->setWakeupCallback(m_mpv.get(), nullptr, nullptr);
        m_mpv.reset();
        m_loading = false;
        m_currentEntry = -1;
        m_pendingLoads = 0;
        m_address.clear();
    }
    return MovieEngine::eventFilter(watched, event);
}

bool MpvView::handles(const MovieSource& source)
{
    return source.isLocal() || source.isRemote();
}

QStringList MpvView::subtitleFilesFor(const QString& moviePath)
{
    const QFileInfo movie(moviePath);
    const QString base = movie.completeBaseName();
    QStringList files;
    const QDir folder = movie.dir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (!name.startsWith(base + u'.'))
            continue;
        const QString rest = name.mid(base.size() + 1); // "srt" or "ko.srt"
        const QString suffix = rest.section(u'.', -1).toLower();
        const QString middle = rest.section(u'.', 0, -2);
        if (!kSubtitleSuffixes.contains(suffix) || middle.contains(u'.'))
            continue;
        const QString path = folder.filePath(name);
        if (isRegularFile(path))
            files << path;
    }
    return files;
}

void MpvView::prepare(const MovieSource& source)
{
    // The library, the player and its renderer. A failure waits for the lesson to tell it.
    if (!start())
        return;
    // In mpv's own window, the renderer makes its shaders with the first picture: a local lesson
    // likely to come is opened paused, without sound or subtitles, out of sight, and let go of
    // once its first picture is drawn.
    if (!m_surface || !m_surface->isHidden() || !m_address.isEmpty() || !source.isLocal())
        return;
    send({"loadfile", QFile::encodeName(source.url().toLocalFile()), "replace",
          "pause=yes,aid=no,sid=no,secondary-sid=no"},
         kWarmUpReply);
    m_warmingUp = true;
}

void MpvView::play(const MovieSource& source)
{
    if (!start()) {
        m_address.clear();
        m_loading = false;
        emit failed(m_startError);
        return;
    }
    if (m_surface)
        m_surface->show();
    m_address = source.isLocal() ? source.url().toLocalFile() : source.url().toString();
    m_loading = true;
    m_warmingUp = false;
    m_restarted = false;
    m_position = -1;
    m_duration = -1;
    m_seekable = false;
    m_tracks.clear();
    m_sid = m_secondSid = 0;
    m_lineStart.reset();
    m_lineEnd.reset();
    m_lineText.clear();
    m_pauseAtLineEnd = false;
    m_speed = 1.0;
    setProperty("pause", "no");
    setProperty("speed", "1");
    setProperty("ab-loop-a", "no");
    setProperty("ab-loop-b", "no");
    // The subtitle files go with the movie; one by one, as a path may hold any separator.
    command({"change-list", "sub-files", "clr", ""});
    if (source.isLocal()) {
        for (const QString& file : subtitleFilesFor(m_address))
            command({"change-list", "sub-files", "append", QFile::encodeName(file)});
    }
    // A local path always starts with '/', so mpv never reads it as one of its own protocols;
    // it goes as the file system's bytes, which need not be UTF-8.
    const QByteArray address =
        source.isLocal() ? QFile::encodeName(m_address) : source.url().toEncoded();
    send({"loadfile", address, "replace"}, kLoadReply);
    ++m_pendingLoads;
    m_currentEntry = -1;
    emit capabilitiesChanged();
}

void MpvView::stop()
{
    m_loading = false;
    m_currentEntry = -1;
    m_address.clear();
    if (m_surface)
        m_surface->hide();
    if (m_mpv)
        send({"stop"});
}

void MpvView::pause()
{
    setProperty("pause", "yes");
}

void MpvView::resume()
{
    setProperty("pause", "no");
}

void MpvView::setVolume(float volume)
{
    setProperty("volume", QByteArray::number(double(volume) * 100.0));
}

void MpvView::setMuted(bool muted)
{
    setProperty("mute", muted ? "yes" : "no");
}

qint64 MpvView::position() const
{
    return m_position < 0 ? -1 : qRound64(m_position * 1000);
}

qint64 MpvView::duration() const
{
    return m_duration <= 0 ? -1 : qRound64(m_duration * 1000);
}

void MpvView::setPosition(qint64 milliseconds)
{
    command({"seek", QByteArray::number(double(milliseconds) / 1000.0, 'f', 3), "absolute"});
}

void MpvView::setLooping(bool looping)
{
    setProperty("loop-file", looping ? "inf" : "no");
}

void MpvView::setRate(double rate)
{
    m_speed = rate;
    setProperty("speed", QByteArray::number(rate));
}

void MpvView::repeatSegment(qint64 start, qint64 end)
{
    setProperty("ab-loop-a", QByteArray::number(double(start) / 1000.0, 'f', 3));
    setProperty("ab-loop-b", QByteArray::number(double(end) / 1000.0, 'f', 3));
    // From the start at once, as a learner who asks for the line again expects.
    setPosition(start);
}

void MpvView::clearSegment()
{
    setProperty("ab-loop-a", "no");
    setProperty("ab-loop-b", "no");
}

void MpvView::setSubtitleTrack(int id)
{
    setProperty("sid", id > 0 ? QByteArray::number(id) : QByteArray("no"));
}

void MpvView::setSubtitlesVisible(bool visible)
{
    m_subtitlesVisible = visible;
    setProperty("sub-visibility", visible ? "yes" : "no");
    setProperty("secondary-sub-visibility", visible ? "yes" : "no");
}

void MpvView::stepLine(int direction)
{
    command({"sub-seek", QByteArray::number(direction)});
}

std::optional<SubtitleLine> MpvView::currentLine() const
{
    if (!m_lineStart || !m_lineEnd || *m_lineEnd <= *m_lineStart)
        return std::nullopt;
    return SubtitleLine{qRound64(*m_lineStart * 1000), qRound64(*m_lineEnd * 1000)};
}

void MpvView::setPauseAtLineEnd(bool pause)
{
    m_pauseAtLineEnd = pause;
}

void MpvView::drainEvents()
{
    while (m_mpv) {
        const mpv_event* event = m_api->waitEvent(m_mpv.get(), 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handle(*event);
    }
}

void MpvView::handle(const mpv_event& event)
{
    switch (event.event_id) {
    case MPV_EVENT_PROPERTY_CHANGE:
        propertyChanged(event.reply_userdata, event.data);
        break;
    case MPV_EVENT_FILE_LOADED:
        // The track list as it is now, with the subtitle files: then the lines are chosen.
        m_api->getPropertyAsync(m_mpv.get(), kTrackListReply, "track-list", MPV_FORMAT_NODE);
        break;
    case MPV_EVENT_GET_PROPERTY_REPLY: {
        const auto* property = static_cast<const mpv_event_property*>(event.data);
        if (event.reply_userdata == kTrackListReply && property->format == MPV_FORMAT_NODE &&
            !m_address.isEmpty())
            chooseSubtitles(*static_cast<const mpv_node*>(property->data));
        break;
    }
    case MPV_EVENT_COMMAND_REPLY:
        if (event.reply_userdata == kLoadReply)
            --m_pendingLoads;
        break;
    case MPV_EVENT_START_FILE:
        // Until every lesson asked for is under way, a file starting is one replaced since.
        m_currentEntry =
            m_pendingLoads == 0
                ? static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id
                : -1;
        m_restarted = false;
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        if (std::exchange(m_warmingUp, false) && m_address.isEmpty() && m_pendingLoads == 0)
            send({"stop"});
        if (!m_loading || m_currentEntry < 0)
            break;
        m_restarted = true;
        if (!m_canvas || m_canvas->isHidden() || !m_canvas->isReady())
            frameDrawn(); // nothing will be drawn: no picture to wait for
        break;
    case MPV_EVENT_END_FILE: {
        const auto* end = static_cast<const mpv_event_end_file*>(event.data);
        // A lesson replaced or stopped ends as well; only the one shown now fails.
        if (end->reason == MPV_END_FILE_REASON_ERROR && m_loading && m_pendingLoads == 0 &&
            end->playlist_entry_id == m_currentEntry) {
            m_loading = false;
            const QString reason =
                end->error == MPV_ERROR_UNKNOWN_FORMAT
                    ? tr("This file is not a movie that can be played")
                    : tr("The movie cannot be loaded (%1)")
                          .arg(QString::fromUtf8(m_api->errorString(end->error)));
            emit failed(reason);
        }
        break;
    }
    default:
        break;
    }
}

void MpvView::chooseSubtitles(const mpv_node& trackList)
{
    // Korean is the main line and Chinese the second; otherwise the first track alone.
    const QList<SubtitleTrack> tracks = subtitleTracksOf(trackList);
    int main = 0;
    int second = 0;
    for (const SubtitleTrack& track : tracks) {
        if (!main && isKorean(track.language))
            main = track.id;
    }
    if (!main && !tracks.isEmpty())
        main = tracks.constFirst().id;
    for (const SubtitleTrack& track : tracks) {
        if (!second && track.id != main && isChinese(track.language))
            second = track.id;
    }
    setProperty("sid", main ? QByteArray::number(main) : QByteArray("no"));
    setProperty("secondary-sid", second ? QByteArray::number(second) : QByteArray("no"));
}

void MpvView::propertyChanged(quint64 id, const void* data)
{
    const auto* property = static_cast<const mpv_event_property*>(data);
    const bool none = property->format == MPV_FORMAT_NONE;
    const auto flag = [&] { return !none && *static_cast<const int*>(property->data) != 0; };
    const auto number = [&]() -> std::optional<double> {
        if (none)
            return std::nullopt;
        return *static_cast<const double*>(property->data);
    };
    const auto text = [&]() -> const char* {
        return none ? nullptr : *static_cast<char* const*>(property->data);
    };
    switch (Observed(id)) {
    case Pause:
        if (const bool paused = flag(); std::exchange(m_paused, paused) != paused)
            emit pausedChanged(paused);
        break;
    case TimePos:
        m_position = number().value_or(-1);
        if (m_position >= 0)
            emit positionChanged(position());
        break;
    case Duration:
        m_duration = number().value_or(-1);
        break;
    case Speed:
        m_speed = number().value_or(1.0);
        emit capabilitiesChanged();
        break;
    case Seekable:
        m_seekable = flag();
        emit capabilitiesChanged();
        break;
    case Mute:
        m_muted = flag();
        break;
    case Sid:
        m_sid = trackId(text());
        emit capabilitiesChanged();
        break;
    case SecondarySid:
        m_secondSid = trackId(text());
        emit capabilitiesChanged();
        break;
    case SubVisibility:
        m_subtitlesVisible = flag();
        emit capabilitiesChanged();
        break;
    case SubText: {
        const QString line = QString::fromUtf8(text());
        // The line just shown ended by itself, not by a seek: the shadowing pause.
        if (m_pauseAtLineEnd && !m_paused && !m_lineText.isEmpty() && line != m_lineText &&
            m_lineEnd && m_position >= *m_lineEnd - kLineEndSlack &&
            m_position <= *m_lineEnd + kLineEndSlack)
            pause();
        m_lineText = line;
        break;
    }
    case SubStart:
        if (number())
            m_lineStart = number();
        break;
    case SubEnd:
        if (number())
            m_lineEnd = number();
        break;
    case TrackList:
        m_tracks = none ? QList<SubtitleTrack>()
                        : subtitleTracksOf(*static_cast<const mpv_node*>(property->data));
        emit capabilitiesChanged();
        break;
    }
}

void MpvView::frameDrawn()
{
    if (!m_loading || !m_restarted)
        return;
    m_loading = false;
    emit playing();
}
