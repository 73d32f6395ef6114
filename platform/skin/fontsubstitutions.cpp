// SPDX-License-Identifier: GPL-3.0-or-later
#include "fontsubstitutions.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

using namespace Qt::StringLiterals;

void installChineseFontSubstitutions()
{
    const QString sans = u"Noto Sans CJK SC"_s;
    const QString mono = u"Noto Sans Mono CJK SC"_s;
    // Families that are missing here get the Chinese face outright; families that exist keep
    // their own Latin glyphs and take Han characters from the Chinese face.
    const QStringList proportional = {u"黑体"_s,           u"SimHei"_s,
                                      u"宋体"_s,           u"SimSun"_s,
                                      u"微软雅黑"_s,       u"Microsoft YaHei"_s,
                                      u"MS Sans Serif"_s,  u"MS Shell Dlg"_s,
                                      u"MS Shell Dlg 2"_s, u"Tahoma"_s,
                                      u"Arial"_s,          u"Sans Serif"_s,
                                      u"sans-serif"_s,     QApplication::font().family()};
    const QStringList fixed = {u"新宋体"_s, u"NSimSun"_s, u"Courier New"_s, u"Monospace"_s,
                               u"monospace"_s};
    for (const QString& family : proportional) {
        if (!QFont::substitutes(family).contains(sans))
            QFont::insertSubstitution(family, sans);
    }
    for (const QString& family : fixed) {
        if (!QFont::substitutes(family).contains(mono))
            QFont::insertSubstitution(family, mono);
    }
}
