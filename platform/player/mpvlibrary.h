// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <mpv/client.h>
#include <mpv/render_gl.h>

// The few libmpv functions the video engine calls, looked up when the first video lesson needs
// them: the program starts without libmpv and FFmpeg in memory, and a missing or broken libmpv
// is a lesson that cannot play, not a program that cannot start.
struct MpvLibrary
{
    decltype(&mpv_create) create;
    decltype(&mpv_initialize) initialize;
    decltype(&mpv_terminate_destroy) terminateDestroy;
    decltype(&mpv_set_option_string) setOptionString;
    decltype(&mpv_command_async) commandAsync;
    decltype(&mpv_get_property_async) getPropertyAsync;
    decltype(&mpv_observe_property) observeProperty;
    decltype(&mpv_set_wakeup_callback) setWakeupCallback;
    decltype(&mpv_wait_event) waitEvent;
    decltype(&mpv_error_string) errorString;
    decltype(&mpv_render_context_create) renderContextCreate;
    decltype(&mpv_render_context_free) renderContextFree;
    decltype(&mpv_render_context_set_update_callback) renderContextSetUpdateCallback;
    decltype(&mpv_render_context_update) renderContextUpdate;
    decltype(&mpv_render_context_render) renderContextRender;

    // Loads the library once per process; null when it cannot, with the reason in error.
    static const MpvLibrary* load(QString* error);
    // The library asked the loader for from now on, before the first load; for tests.
    static void setFileName(const QString& name);
};
