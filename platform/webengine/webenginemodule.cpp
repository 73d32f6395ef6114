// SPDX-License-Identifier: GPL-3.0-or-later
#include "webenginemodule.h"

#include "platform/browser/browserview.h"
#include "platform/browser/sitescheme.h"
#include "platform/player/flashview.h"
#include "platform/player/playerscheme.h"

#include <QLoggingCategory>
#include <QQuickWindow>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <utility>

namespace {
// Runs as the module is loaded, before anything of the engine is made.
void prepareEngine()
{
    // The engine learns its schemes once, when it starts.
    SiteSchemeHandler::registerScheme();
    PlayerSchemeHandler::registerScheme();
    // The pages draw with Qt Quick's software renderer: the window needs no OpenGL, so it is
    // painted before the engine is loaded, and a view joining it later does not make it anew.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // The engine reports at every start that it runs without OpenGL, which is as intended.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
}
[[maybe_unused]] const bool kPrepared = (prepareEngine(), true);

void configure(QWebEngineSettings* s)
{
    s->setAttribute(QWebEngineSettings::AutoLoadImages, true);
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    s->setAttribute(QWebEngineSettings::ShowScrollBars, true);
    s->setAttribute(QWebEngineSettings::ErrorPageEnabled, true);
    // Background sounds and videos play without waiting for a click.
    s->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
}
} // namespace

WebEngineModule::WebEngineModule(Settings settings) : m_settings(std::move(settings)) {}

void WebEngineModule::startEngine()
{
    browserProfile();
}

QWebEngineProfile* WebEngineModule::browserProfile()
{
    if (!m_profile) {
        // The default profile is off the record; making it starts the engine.
        m_profile = QWebEngineProfile::defaultProfile();
        configure(m_profile->settings());
        // Sites answer in the language the window speaks, and so does our own.
        m_profile->setHttpAcceptLanguage(m_settings.acceptLanguage);
        m_profile->installUrlSchemeHandler(
            SiteSchemeHandler::scheme,
            new SiteSchemeHandler(m_settings.siteDir, m_profile->httpAcceptLanguage(), m_profile));
    }
    return m_profile;
}

WebEngine::View* WebEngineModule::createView(QWidget* parent, WindowOpener openWindow)
{
    return new BrowserView(browserProfile(), std::move(openWindow), parent);
}

MovieEngine* WebEngineModule::createFlashEngine(const QString& filesDir, QWidget* parent)
{
    return new FlashView(filesDir, parent);
}

extern "C" Q_DECL_EXPORT WebEngine* lumetra_web_engine(const WebEngine::Settings& settings)
{
    static WebEngineModule engine(settings);
    return &engine;
}
