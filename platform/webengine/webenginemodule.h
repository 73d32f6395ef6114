// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/browser/webengine.h"

// The web engine as the module provides it.
class WebEngineModule : public WebEngine
{
public:
    // The settings are kept for the module's life and read when the profile is first made.
    explicit WebEngineModule(Settings settings);

    void startEngine() override;
    QWebEngineProfile* browserProfile() override;
    View* createView(QWidget* parent, WindowOpener openWindow) override;
    MovieEngine* createFlashEngine(const QString& filesDir, QWidget* parent) override;

private:
    const Settings m_settings;
    // Null until browserProfile() first runs; after that it is the configured default profile,
    // returned on every later call.
    QWebEngineProfile* m_profile = nullptr;
};
