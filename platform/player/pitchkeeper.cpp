// SPDX-License-Identifier: GPL-3.0-or-later
#include "pitchkeeper.h"

#include <QLoggingCategory>
#include <cstring>
#include <gst/gst.h>
#include <memory>
#include <mutex>

Q_LOGGING_CATEGORY(lcPitch, "lumetra.player.pitch", QtWarningMsg)

namespace {
struct ObjectUnref
{
    void operator()(gpointer object) const { gst_object_unref(object); }
};
using Element = std::unique_ptr<GstElement, ObjectUnref>;

bool s_installed = false;

bool isIdle(GstElement* element)
{
    GST_OBJECT_LOCK(element);
    const bool idle = GST_STATE(element) == GST_STATE_NULL &&
                      GST_STATE_PENDING(element) == GST_STATE_VOID_PENDING;
    GST_OBJECT_UNLOCK(element);
    return idle;
}

// Links "audioconvert ! scaletempo" between Qt's queue and converter: scaletempo takes only a few
// sample formats, and the converter after it gives the sink what it wants again.
void insertStretcher(GstBin* bin)
{
    const Element queue(gst_bin_get_by_name(bin, PitchKeeper::queueName));
    const Element converter(gst_bin_get_by_name(bin, PitchKeeper::converterName));
    if (!queue || !converter) {
        qCWarning(lcPitch) << "The audio output holds other elements than expected; the pitch "
                              "changes with the speed";
        return;
    }
    if (Element(gst_bin_get_by_name(bin, PitchKeeper::stretcherName)))
        return; // a bin used again keeps what it got the first time
    GstElement* toStretcher = gst_element_factory_make("audioconvert", nullptr);
    GstElement* stretcher = gst_element_factory_make("scaletempo", PitchKeeper::stretcherName);
    if (!toStretcher || !stretcher) {
        for (GstElement* made : {toStretcher, stretcher})
            if (made)
                gst_object_unref(gst_object_ref_sink(made));
        return;
    }
    gst_bin_add_many(bin, toStretcher, stretcher, nullptr);
    gst_element_unlink(queue.get(), converter.get());
    if (gst_element_link_many(queue.get(), toStretcher, stretcher, converter.get(), nullptr))
        return;
    // Qt's own chain back as it was: sound at the wrong pitch is better than none.
    qCWarning(lcPitch) << "scaletempo does not fit into the audio output; the pitch changes "
                          "with the speed";
    gst_element_unlink_many(queue.get(), toStretcher, stretcher, converter.get(), nullptr);
    gst_bin_remove_many(bin, toStretcher, stretcher, nullptr);
    gst_element_link(queue.get(), converter.get());
}

// Runs for every element added to any bin, in whichever thread adds it; stays hooked.
gboolean onElementAdded(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    if (count < 2)
        return TRUE;
    auto* added = static_cast<GstElement*>(g_value_get_object(&values[1]));
    if (!GST_IS_BIN(added))
        return TRUE;
    gchar* name = gst_object_get_name(GST_OBJECT(added));
    const bool ours = name && std::strcmp(name, PitchKeeper::outputBinName) == 0;
    g_free(name);
    // Links are changed only while nothing flows; a bin that comes in running is left alone.
    if (ours && isIdle(added))
        insertStretcher(GST_BIN(added));
    return TRUE;
}
} // namespace

bool PitchKeeper::install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        gst_init(nullptr, nullptr); // as Qt's backend does; a second call changes nothing
        GstElementFactory* factory = gst_element_factory_find("scaletempo");
        if (!factory) {
            qCWarning(lcPitch) << "GStreamer's scaletempo (gstreamer1.0-plugins-good) is "
                                  "missing; the pitch changes with the speed";
            return;
        }
        gst_object_unref(factory);
        // The class holds the signal; the reference is kept for good, as the hook is.
        g_type_class_ref(GST_TYPE_BIN);
        const guint signal = g_signal_lookup("element-added", GST_TYPE_BIN);
        if (signal == 0)
            return;
        g_signal_add_emission_hook(signal, 0, onElementAdded, nullptr, nullptr);
        s_installed = true;
    });
    return s_installed;
}

bool PitchKeeper::isInstalled()
{
    return s_installed;
}
