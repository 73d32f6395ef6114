// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/dialogs/application.h"

#include <QTest>

// Like QTEST_MAIN, but with the program's own application object, so that event handlers run
// inside the default error display as they do in the program.
#define LUMETRA_GUI_TEST_MAIN(TestObject)                                                          \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        Application app(argc, argv);                                                               \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
