// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class CompressedStoredSkin;
class QWidget;

// The skin in use: applies a stored skin to a window and its controls. A control takes part by
// naming its skin object ("panel", "tab", "button", "vscrollbar"); others keep their own look.
class SkinData : public QObject
{
    Q_OBJECT
public:
    explicit SkinData(QObject* parent = nullptr);
    ~SkinData() override;

    static void setSkinObject(QWidget* control, const char* name);

    // Decompresses the skin and makes it the look of the window; call before it is first shown.
    void apply(const CompressedStoredSkin& skin, QWidget* window) const;
};
