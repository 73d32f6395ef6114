// SPDX-License-Identifier: GPL-3.0-or-later
#include "interfacelanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

// Where our own catalogues are embedded.
const QString ownFolder = u":/i18n"_s;

// Qt's catalogues for the parts we use; qt_xx.qm would leave out the web engine's.
const QString qtCatalogues[] = {u"qtbase"_s, u"qtwebengine"_s};

// Chinese locales without a catalogue of their own (Hong Kong, Singapore, ...) read the one
// of their script: Traditional from Taiwan's, Simplified from mainland China's.
QLocale scriptFallback(const QLocale& locale)
{
    if (locale.language() != QLocale::Chinese)
        return locale;
    return locale.script() == QLocale::TraditionalChineseScript
               ? QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan)
               : QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
}

} // namespace

InterfaceLanguage::InterfaceLanguage(const QLocale& locale)
{
    QLocale::setDefault(locale);
    if (locale.language() == QLocale::C)
        return;
    install(locale, u"lumetra"_s, ownFolder);
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString& name : qtCatalogues)
        install(locale, name, qtFolder);
}

InterfaceLanguage::~InterfaceLanguage() = default;

bool InterfaceLanguage::install(const QLocale& locale, const QString& name, const QString& folder)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, name, u"_"_s, folder) &&
        !translator->load(scriptFallback(locale), name, u"_"_s, folder))
        return false;
    if (!QCoreApplication::installTranslator(translator.get()))
        return false;
    m_translators.push_back(std::move(translator));
    return true;
}

QStringList InterfaceLanguage::installed() const
{
    QStringList paths;
    for (const auto& translator : m_translators)
        paths << translator->filePath();
    return paths;
}

QString InterfaceLanguage::acceptLanguage(const QLocale& locale)
{
    QStringList tags;
    const auto add = [&tags](const QString& tag) {
        if (!tag.isEmpty() && !tags.contains(tag, Qt::CaseInsensitive))
            tags << tag;
    };
    if (locale.language() != QLocale::C) {
        // Sites know "zh-CN" rather than "zh-Hans-CN": the script goes, the region stays.
        const QStringList ui = locale.uiLanguages();
        for (QString tag : ui) {
            QStringList parts = tag.split(u'-');
            if (parts.size() > 2 && parts[1].size() == 4)
                parts.removeAt(1);
            add(parts.join(u'-'));
        }
        for (const QString& tag : ui)
            add(tag.section(u'-', 0, 0));
    }
    add(u"en"_s);
    QString header;
    for (qsizetype i = 0; i < tags.size(); ++i) {
        if (i > 0)
            header += u',';
        header += tags[i];
        // Falling weights down to the least the header can say.
        if (i > 0)
            header += u";q=0."_s + QString::number(qMax<qsizetype>(1, 10 - i));
    }
    return header;
}
