// SPDX-License-Identifier: GPL-3.0-or-later
#include "browserview.h"

#include "browserpage.h"

#include <utility>

BrowserView::BrowserView(QWebEngineProfile* profile, WebEngine::WindowOpener openWindow,
                         QWidget* parent)
    : QWebEngineView(parent)
{
    // The page is a child of this view and is deleted with it; the opener moves on into the page.
    setPage(new BrowserPage(profile, std::move(openWindow), this));
}

BrowserView::~BrowserView() = default;
