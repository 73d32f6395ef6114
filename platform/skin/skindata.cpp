// SPDX-License-Identifier: GPL-3.0-or-later
#include "skindata.h"

#include "compressedstoredskin.h"
#include "fontsubstitutions.h"

#include <QWidget>

SkinData::SkinData(QObject* parent) : QObject(parent) {}
SkinData::~SkinData() = default;

void SkinData::setSkinObject(QWidget* control, const char* name)
{
    // The name becomes a dynamic "skinObject" property, which the style sheet's selectors can
    // match.
    control->setProperty("skinObject", QString::fromLatin1(name));
}

void SkinData::apply(const CompressedStoredSkin& skin, QWidget* window) const
{
    // Substitutions go in before the sheet, so the families it names already resolve when the
    // window is polished.
    installChineseFontSubstitutions();
    window->setStyleSheet(skin.styleSheet());
}
