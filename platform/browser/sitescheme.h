// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "servedfolder.h"

#include <QByteArray>
#include <QWebEngineUrlSchemeHandler>

// Serves the program's own web site, a folder of static pages, under a URL scheme of its own.
// The pages come straight from this process: nothing listens on a port, so no other program
// or user can answer in its place. The folder holds the Simplified Chinese pages; its "zh-TW"
// folder holds Traditional ones that take their place, path for path, for a learner who reads
// Traditional Chinese, as a web server would choose them by the Accept-Language header.
class SiteSchemeHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT
public:
    static const QByteArray scheme;
    static const QString host;
    // Call before the engine starts.
    static void registerScheme();

    // acceptLanguage is the header the browsers send; it picks the pages' script.
    SiteSchemeHandler(const QString& siteDir, const QString& acceptLanguage,
                      QObject* parent = nullptr);

    // Whether the header's first language is Chinese in Traditional characters.
    static bool prefersTraditional(const QString& acceptLanguage);
    // The content type a file of the site is served with; the pages' ".php" is plain HTML.
    static QByteArray contentType(const QString& fileName);

    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    ServedFolder m_site;
    ServedFolder m_variant; // null when the pages are read in Simplified Chinese
};
