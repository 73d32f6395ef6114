// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QStringList>
#include <memory>
#include <vector>

class QTranslator;

// The language the stand-ins speak: the learner's locale picks our catalogue and Qt's own ones
// (standard buttons, media and web engine texts) for the same language; English where there
// is none. The catalogues stay installed while this object lives.
class InterfaceLanguage
{
public:
    // Installs the catalogues for `locale` and makes it the default locale, which the web
    // engine reads when its first view is made. Needs the application object.
    explicit InterfaceLanguage(const QLocale& locale = QLocale::system());
    ~InterfaceLanguage();
    InterfaceLanguage(const InterfaceLanguage&) = delete;
    InterfaceLanguage& operator=(const InterfaceLanguage&) = delete;

    // The catalogues found and installed, as file paths.
    QStringList installed() const;

    // An Accept-Language header for the locale: its interface languages in order of
    // preference ("zh-CN"), then their bare languages ("zh"), and English last.
    static QString acceptLanguage(const QLocale& locale);

private:
    bool install(const QLocale& locale, const QString& name, const QString& folder);

    std::vector<std::unique_ptr<QTranslator>> m_translators;
};
