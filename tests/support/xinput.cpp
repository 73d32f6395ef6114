// SPDX-License-Identifier: GPL-3.0-or-later
#include "xinput.h"

#include <QPoint>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {
// One connection of our own for the whole test, apart from Qt's.
Display* display()
{
    // Opened once, on first use, and kept for the whole process. It is null when there is no
    // display or the server lacks XTEST, and then every call returns false.
    static Display* const connection = [] {
        Display* d = XOpenDisplay(nullptr);
        int event = 0;
        int error = 0;
        int major = 0;
        int minor = 0;
        if (d && !XTestQueryExtension(d, &event, &error, &major, &minor)) {
            XCloseDisplay(d);
            d = nullptr;
        }
        return d;
    }();
    return connection;
}

bool done(Display* d)
{
    // XSync waits until the server has processed all sent requests, so the fake events have been
    // taken before the call returns.
    XSync(d, False);
    return true;
}
} // namespace

bool XInput::available()
{
    return display() != nullptr;
}

bool XInput::key(unsigned long keysym, bool ctrl)
{
    Display* d = display();
    if (!d)
        return false;
    const KeyCode code = XKeysymToKeycode(d, keysym);
    const KeyCode control = XKeysymToKeycode(d, XK_Control_L);
    // Ctrl is pressed before and released after the key's press and release, as a person holding
    // Ctrl would do.
    if (ctrl)
        XTestFakeKeyEvent(d, control, True, CurrentTime);
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    if (ctrl)
        XTestFakeKeyEvent(d, control, False, CurrentTime);
    return done(d);
}

bool XInput::moveTo(const QPoint& globalPosition)
{
    Display* d = display();
    if (!d)
        return false;
    // Screen -1 means the pointer's current screen.
    XTestFakeMotionEvent(d, -1, globalPosition.x(), globalPosition.y(), CurrentTime);
    return done(d);
}

bool XInput::click(const QPoint& globalPosition, unsigned int button)
{
    Display* d = display();
    if (!d)
        return false;
    // The pointer is moved first, so the press and release happen at the given place.
    XTestFakeMotionEvent(d, -1, globalPosition.x(), globalPosition.y(), CurrentTime);
    XTestFakeButtonEvent(d, button, True, CurrentTime);
    XTestFakeButtonEvent(d, button, False, CurrentTime);
    return done(d);
}
