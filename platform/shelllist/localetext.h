// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

class QDateTime;

// Sizes, times and the system's reasons as the file list shows them, in the default locale.
namespace LocaleText {

// "15 bytes" below a kibibyte, above it the locale's short form ("1.5 KiB"): some locales
// have no word of their own for a byte count.
QString size(qint64 bytes);

// The locale's date and time, with the time on a 24-hour clock where the locale's own time
// format uses a day period that Qt cannot write (it would show a literal "B").
QString dateTime(const QDateTime& when, QLocale::FormatType format);

// The system's text for an errno value, in the locale's language.
QString systemError(int errorNumber);

} // namespace LocaleText
