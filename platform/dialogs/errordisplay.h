// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

// The default error display: the one place that catches what an event handler throws. It shows
// the error in a message box and lets the event loop go on.
class ErrorDisplay
{
public:
    // Receives the text the message box would show; replaces the box while set (tests).
    using Sink = std::function<void(const QString& text)>;

    // The error's text with a period appended, unless it is empty or already ends in "." or a
    // character below it (such as a line break).
    static QString messageText(const QString& what);

    // Shows the error: a stop icon, the application title as caption, an OK button.
    static void show(const QString& what);

    // Runs a handler; whatever it throws is shown and goes no further.
    static void guard(const std::function<void()>& handler) noexcept;

    // Sets the sink and returns the previous one; an empty sink restores the message box.
    static Sink setSink(Sink sink);
};
