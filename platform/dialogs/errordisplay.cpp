// SPDX-License-Identifier: GPL-3.0-or-later
#include "errordisplay.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <exception>

using namespace Qt::StringLiterals;

namespace {
// The sink is empty until setSink installs one.
ErrorDisplay::Sink& sink()
{
    static ErrorDisplay::Sink s;
    return s;
}
} // namespace

QString ErrorDisplay::messageText(const QString& what)
{
    // Text ending in any character at or below '.', such as '.', '!', ')' or a space, is left as
    // it is; "Disk full" becomes "Disk full.".
    if (what.isEmpty() || what.back() <= u'.')
        return what;
    return what + u'.';
}

void ErrorDisplay::show(const QString& what)
{
    const QString text = messageText(what);
    // An installed sink takes the text in place of the modal box.
    if (sink()) {
        sink()(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok);
    box.exec();
}

void ErrorDisplay::guard(const std::function<void()>& handler) noexcept
{
    // The outer try catches what show itself throws, so nothing escapes the noexcept function.
    try {
        try {
            handler();
        } catch (const std::exception& e) {
            show(QString::fromUtf8(e.what()));
        } catch (...) {
            show(QCoreApplication::translate("ErrorDisplay", "Unknown error"));
        }
    } catch (...) {
        // Showing the error failed as well (out of memory); the event loop still goes on.
    }
}

ErrorDisplay::Sink ErrorDisplay::setSink(Sink s)
{
    // The swap installs the new sink and returns the old one for the caller to put back; an empty
    // sink brings the message box back.
    std::swap(sink(), s);
    return s;
}
