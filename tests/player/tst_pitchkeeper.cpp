// SPDX-License-Identifier: GPL-3.0-or-later
// scaletempo goes into an audio output bin shaped as Qt's when it joins a pipeline, and nowhere
// else; the bins here are built by hand in the shape of Qt 6.4's.
#include "platform/player/pitchkeeper.h"

#include <QRegularExpression>
#include <QTest>
#include <gst/gst.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Releases exactly one GStreamer reference, so each Element must be handed a reference it owns,
// such as one from gst_object_ref_sink, gst_bin_get_by_name or gst_pad_get_parent_element.
struct ObjectUnref
{
    void operator()(gpointer object) const { gst_object_unref(object); }
};
using Element = std::unique_ptr<GstElement, ObjectUnref>;

// Parses the description into a bin without ghost pads and gives it a name. A bin that comes back
// together with an error is still returned after the warning. Only a failed parse yields an empty
// Element.
Element makeBin(const char* description, const char* name)
{
    GError* error = nullptr;
    GstElement* bin = gst_parse_bin_from_description(description, FALSE, &error);
    if (error) {
        qWarning() << error->message;
        g_error_free(error);
    }
    if (!bin)
        return {};
    // The name is set before the bin joins any pipeline. The rows below expect scaletempo only
    // when that name is the output bin's name.
    gst_object_set_name(GST_OBJECT(bin), name);
    // Sinks the floating reference, so the returned Element holds a full reference of its own.
    return Element(GST_ELEMENT(gst_object_ref_sink(bin)));
}

// The factories from the bin's queue to its sink, following the links.
QStringList chain(GstElement* bin)
{
    QStringList names;
    // Starts at the element named PitchKeeper::queueName, so qtOutput's queue must carry that name
    // or the list comes back empty.
    Element element(gst_bin_get_by_name(GST_BIN(bin), PitchKeeper::queueName));
    // Each step follows the src pad to its peer's parent. reset() drops the reference to the
    // element just visited. A sink has no src pad, and an unlinked pad has no peer, so either one
    // ends the walk. For qtOutput this gives queue, audioconvert, audioresample, volume, fakesink.
    while (element) {
        names << QString::fromUtf8(gst_plugin_feature_get_name(
            GST_PLUGIN_FEATURE(gst_element_get_factory(element.get()))));
        GstPad* src = gst_element_get_static_pad(element.get(), "src");
        if (!src)
            break;
        GstPad* peer = gst_pad_get_peer(src);
        gst_object_unref(src);
        if (!peer)
            break;
        element.reset(gst_pad_get_parent_element(peer));
        gst_object_unref(peer);
    }
    return names;
}

const QStringList qtChain = {u"queue"_s, u"audioconvert"_s, u"audioresample"_s, u"volume"_s,
                             u"fakesink"_s};
// The expected result when the keeper has worked: scaletempo sits right after the first
// audioconvert, with a second audioconvert after it.
const QStringList keptChain = {u"queue"_s,        u"audioconvert"_s,  u"scaletempo"_s,
                               u"audioconvert"_s, u"audioresample"_s, u"volume"_s,
                               u"fakesink"_s};
constexpr char qtOutput[] = "queue name=audioQueue ! audioconvert name=audioConvert ! "
                            "audioresample ! volume ! fakesink";
} // namespace

class TestPitchKeeper : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void joinsPipeline_data();
    void joinsPipeline();
    void binUsedAgainGetsItOnce();
};

void TestPitchKeeper::initTestCase()
{
    // Without scaletempo nothing here can be checked, so every test is skipped.
    if (!PitchKeeper::install())
        QSKIP("GStreamer has no scaletempo here");
}

void TestPitchKeeper::joinsPipeline_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("running"); // already past its idle state when added
    QTest::addColumn<QStringList>("expected");
    // Of these rows, only the idle bin with the output bin's name gets scaletempo. The same chain
    // under another name, or already in READY, is left as it was.
    QTest::newRow("Qt's audio output")
        << QString::fromLatin1(qtOutput) << u"audioOutput"_s << false << keptChain;
    QTest::newRow("another bin") << QString::fromLatin1(qtOutput) << u"videoOutput"_s << false
                                 << qtChain;
    QTest::newRow("added while running")
        << QString::fromLatin1(qtOutput) << u"audioOutput"_s << true << qtChain;
    QTest::newRow("no converter where expected") // warned about, as Qt changed its chain
        << u"queue name=audioQueue ! audioresample ! fakesink"_s << u"audioOutput"_s << false
        << QStringList{u"queue"_s, u"audioresample"_s, u"fakesink"_s};
}

void TestPitchKeeper::joinsPipeline()
{
    QFETCH(QString, description);
    QFETCH(QString, name);
    QFETCH(bool, running);
    QFETCH(QStringList, expected);
    const Element pipeline(GST_ELEMENT(gst_object_ref_sink(gst_pipeline_new(nullptr))));
    const Element bin = makeBin(description.toUtf8().constData(), name.toUtf8().constData());
    QVERIFY(bin);
    // The warning is expected only for an output bin that lacks the converter. QTest fails if an
    // expected message never comes, so the condition must match exactly the row that produces it.
    if (name == QLatin1String(PitchKeeper::outputBinName) &&
        !Element(gst_bin_get_by_name(GST_BIN(bin.get()), PitchKeeper::converterName)))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"other elements than expected"_s));
    if (running)
        QCOMPARE(gst_element_set_state(bin.get(), GST_STATE_READY), GST_STATE_CHANGE_SUCCESS);
    QVERIFY(gst_bin_add(GST_BIN(pipeline.get()), GST_ELEMENT(gst_object_ref(bin.get()))));
    // The chain is read right after gst_bin_add with no state change, so any rearranging has
    // already happened during the add.
    QCOMPARE(chain(bin.get()), expected);
    // The pipeline is brought down before the Elements drop their references.
    gst_element_set_state(pipeline.get(), GST_STATE_NULL);
}

// Qt takes its output out of a pipeline when a movie ends and puts it into the next one.
void TestPitchKeeper::binUsedAgainGetsItOnce()
{
    const Element bin = makeBin(qtOutput, PitchKeeper::outputBinName);
    QVERIFY(bin);
    // The same bin joins three pipelines in turn. keptChain each time shows scaletempo is added
    // once and never stacked again.
    for (int movie = 0; movie < 3; ++movie) {
        const Element pipeline(GST_ELEMENT(gst_object_ref_sink(gst_pipeline_new(nullptr))));
        QVERIFY(gst_bin_add(GST_BIN(pipeline.get()), GST_ELEMENT(gst_object_ref(bin.get()))));
        QCOMPARE(chain(bin.get()), keptChain);
        QCOMPARE(gst_element_set_state(pipeline.get(), GST_STATE_PAUSED),
                 GST_STATE_CHANGE_ASYNC); // a sink with no data yet cannot preroll
        // The bin is set to NULL before it is removed, so it enters the next pipeline from its
        // idle state.
        gst_element_set_state(bin.get(), GST_STATE_NULL);
        QVERIFY(gst_bin_remove(GST_BIN(pipeline.get()), bin.get()));
    }
}

QTEST_GUILESS_MAIN(TestPitchKeeper)
#include "tst_pitchkeeper.moc"
