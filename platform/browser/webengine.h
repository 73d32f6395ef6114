// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <stdexcept>

class MovieEngine;
class QUrl;
class QWebEnginePage;
class QWebEngineProfile;
class QWidget;

// The web engine's side of the program: the browsers' views, the Flash engine and the URL schemes
// they are served by. It lives in a module of its own that the program loads once its window is
// on screen, as loading the engine's libraries takes longer than all else the window needs.
// Tests and benchmarks link the module instead (see platform/webengine/linkedmodule.cpp).
class WebEngine
{
public:
    // A browser's view of its page, a child widget of the browser.
    class View
    {
    public:
        virtual ~View() = default;
        virtual QWidget* widget() = 0;
        virtual QWebEnginePage* page() = 0;
        virtual void load(const QUrl& url) = 0;
    };

    // What the module is told of the program when it is loaded.
    struct Settings
    {
        QString siteDir;        // the program's own site
        QString acceptLanguage; // the languages the browsers ask sites for
    };

    // Gives the page of a new browser window, for a link that asks for one.
    using WindowOpener = std::function<QWebEnginePage*()>;

    // The function the module offers to make its engine, once, and its name.
    using Entry = WebEngine* (*)(const Settings&);
    static constexpr char entryPoint[] = "lumetra_web_engine";

    virtual ~WebEngine() = default;

    // The engine, its module loaded on first use. Throws WebEngineError when it cannot be.
    static WebEngine& instance();
    static bool isLoaded();
    // The module file, for a program not linked with it.
    static void setModuleFile(const QString& file);
    // The entry of a module linked with the program.
    static void setLinkedEntry(Entry entry);

    // Starts the engine in this process unless it runs already. Its start writes environment
    // variables, which no other thread may read meanwhile (glibc's getenv is not safe against
    // setenv): code that starts threads of its own, such as libmpv's, calls this first.
    virtual void startEngine() = 0;
    // The profile every browser shares: off the record, so nothing is written to disk.
    virtual QWebEngineProfile* browserProfile() = 0;
    virtual View* createView(QWidget* parent, WindowOpener openWindow) = 0;
    // filesDir holds the Flash player's page and its runtime.
    virtual MovieEngine* createFlashEngine(const QString& filesDir, QWidget* parent) = 0;
};

// The web engine module is missing or cannot be loaded; what() says why.
class WebEngineError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
