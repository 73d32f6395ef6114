// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/dialogs/application.h"
#include "platform/process/processsetup.h"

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

// Like QTEST_MAIN, with the process set up first, as the program's main() does it, and an
// application object of the given class (QApplication, or the program's own).
#define LUMETRA_PROCESS_TEST_MAIN(TestObject, ApplicationClass)                                    \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        ProcessSetup::prepare();                                                                   \
        ApplicationClass app(argc, argv);                                                          \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
