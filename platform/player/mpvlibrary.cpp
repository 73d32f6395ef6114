// SPDX-License-Identifier: GPL-3.0-or-later
#include "mpvlibrary.h"

#include <QCoreApplication>
#include <QLibrary>
#include <optional>

using namespace Qt::StringLiterals;

namespace {
// The name is kept in a function-local static. Once load() has run, the result is cached, so a
// later change has no effect.
QString& fileNameSetting()
{
    static QString name = u"mpv"_s;
    return name;
}

struct Loaded
{
    std::optional<MpvLibrary> functions;
    QString error;
};

Loaded loadNow()
{
    Loaded loaded;
    // The major version the headers were written for: another one's functions may differ.
    QLibrary library(fileNameSetting(), MPV_CLIENT_API_VERSION >> 16);
    // When the library cannot be loaded, the loader's reason is kept and functions stays empty.
    if (!library.load()) {
        loaded.error = library.errorString();
        return loaded;
    }
    bool complete = true;
    // Every name is looked up even after one is missing. complete records any failure, and error
    // names the last missing symbol.
    const auto resolve = [&]<typename Function>(Function& function, const char* name) {
        function = reinterpret_cast<Function>(library.resolve(name));
        if (!function) {
            complete = false;
            loaded.error = QCoreApplication::translate("MpvLibrary", "%1 lacks %2")
                               .arg(library.fileName(), QString::fromLatin1(name));
        }
    };
    // The table is value-initialised, so any function that was not resolved stays null.
    MpvLibrary f{};
    resolve(f.create, "mpv_create");
    resolve(f.initialize, "mpv_initialize");
    resolve(f.terminateDestroy, "mpv_terminate_destroy");
    resolve(f.setOptionString, "mpv_set_option_string");
    resolve(f.commandAsync, "mpv_command_async");
    resolve(f.getPropertyAsync, "mpv_get_property_async");
    resolve(f.observeProperty, "mpv_observe_property");
    resolve(f.setWakeupCallback, "mpv_set_wakeup_callback");
    resolve(f.waitEvent, "mpv_wait_event");
    resolve(f.errorString, "mpv_error_string");
    resolve(f.renderContextCreate, "mpv_render_context_create");
    resolve(f.renderContextFree, "mpv_render_context_free");
    resolve(f.renderContextSetUpdateCallback, "mpv_render_context_set_update_callback");
    resolve(f.renderContextUpdate, "mpv_render_context_update");
    resolve(f.renderContextRender, "mpv_render_context_render");
    // An incomplete table is never handed out: the library is unloaded and functions stays empty.
    if (!complete) {
        library.unload();
        return loaded;
    }
    loaded.functions = f;
    return loaded; // the library stays loaded for the rest of the process
}
} // namespace

const MpvLibrary* MpvLibrary::load(QString* error)
{
    // This runs once per process. A failure is cached as well, so later calls return null with the
    // same reason and do not try again.
    static const Loaded loaded = loadNow();
    if (!loaded.functions && error)
        *error = loaded.error;
    // The pointer points into the static, so it stays valid until the process ends.
    return loaded.functions ? &*loaded.functions : nullptr;
}

void MpvLibrary::setFileName(const QString& name)
{
    fileNameSetting() = name;
}
