// SPDX-License-Identifier: GPL-3.0-or-later
#include "localetext.h"

#include "base/posixfile.h"

#include <QCoreApplication>
#include <QDateTime>

using namespace Qt::StringLiterals;

namespace LocaleText {

QString size(qint64 bytes)
{
    const QLocale locale;
    // Only exactly 1 takes the singular, so 0 shows as "0 bytes".
    if (bytes == 1)
        return QCoreApplication::translate("LocaleText", "1 byte");
    if (bytes < 1024)
        return QCoreApplication::translate("LocaleText", "%1 bytes").arg(locale.toString(bytes));
    // From 1024 up, for example 1536, the locale's own data-size text.
    return locale.formattedDataSize(bytes);
}

QString dateTime(const QDateTime& when, QLocale::FormatType format)
{
    const QLocale locale;
    QString timeFormat = locale.timeFormat(format);
    // "B" is the day-period pattern letter. The replacement keeps seconds and the time zone only
    // for the long format.
    if (timeFormat.contains(u'B'))
        timeFormat = format == QLocale::LongFormat ? u"HH:mm:ss t"_s : u"HH:mm"_s;
    return locale.toString(when.date(), format) + u' ' + locale.toString(when.time(), timeFormat);
}

QString systemError(int errorNumber)
{
    // The system speaks the user's locale, which need not be UTF-8.
    return QString::fromLocal8Bit(SystemErrorText(errorNumber));
}

} // namespace LocaleText
