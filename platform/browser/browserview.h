// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "webengine.h"

#include <QWebEngineView>

class QWebEngineProfile;

// The engine's view of a browser's page, in the web engine module.
class BrowserView : public QWebEngineView, public WebEngine::View
{
    Q_OBJECT
public:
    BrowserView(QWebEngineProfile* profile, WebEngine::WindowOpener openWindow, QWidget* parent);
    ~BrowserView() override;

    QWidget* widget() override { return this; }
    QWebEnginePage* page() override { return QWebEngineView::page(); }
    void load(const QUrl& url) override { QWebEngineView::load(url); }
};
