// SPDX-License-Identifier: GPL-3.0-or-later
#include "webengine.h"

#include "platform/dialogs/interfacelanguage.h"
#include "webbrowser.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QLocale>
#include <QOpenGLContext>

QT_BEGIN_NAMESPACE
// Exported by Qt GUI for the web engine, which declares it the same way.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace {
using Entry = WebEngine::Entry;

QString& moduleFileSetting()
{
    static QString file;
    return file;
}

Entry& linkedEntry()
{
    static Entry entry = nullptr;
    return entry;
}

WebEngine*& loadedEngine()
{
    static WebEngine* engine = nullptr;
    return engine;
}

// Qt's web engine (6.4) wants a global OpenGL share context when it is loaded and when it starts,
// and reads that context's format without asking whether there is one. Nothing in this process
// draws with OpenGL through Qt, so the context is made but never created: no driver is loaded.
void provideShareContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    QObject::connect(context, &QObject::destroyed, [] { qt_gl_set_global_share_context(nullptr); });
    qt_gl_set_global_share_context(context);
}

Entry findEntry()
{
    if (const Entry linked = linkedEntry())
        return linked;
    const QString file = moduleFileSetting();
    if (file.isEmpty())
        throw WebEngineError("no web engine module was named");
    provideShareContext();
    // The module stays loaded for the life of the process, whatever becomes of this object.
    QLibrary library(file);
    // Every symbol it needs from the program is looked up now: a mismatch is an error here,
    // not a crash at its first call.
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    const auto entry = reinterpret_cast<Entry>(library.resolve(WebEngine::entryPoint));
    if (!entry)
        throw WebEngineError(library.errorString().toStdString());
    return entry;
}
} // namespace

WebEngine& WebEngine::instance()
{
    WebEngine*& engine = loadedEngine();
    if (!engine) {
        const Settings settings{WebBrowser::siteDir(),
                                InterfaceLanguage::acceptLanguage(QLocale())};
        engine = findEntry()(settings);
    }
    return *engine;
}

bool WebEngine::isLoaded()
{
    return loadedEngine() != nullptr;
}

void WebEngine::setModuleFile(const QString& file)
{
    moduleFileSetting() = file;
}

void WebEngine::setLinkedEntry(Entry entry)
{
    linkedEntry() = entry;
}
