// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <memory>

class InterfaceLanguage;

// The application object: its title comes from the program file's name, the learner's locale
// picks the language of the stand-ins, and every event handler runs inside the default error
// display.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    ~Application() override;

    // The title for a program file: its name without folder and without everything from the
    // first ".", the first character kept and the rest in lower case.
    static QString titleFor(const QString& programFile);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    std::unique_ptr<InterfaceLanguage> m_language;
};
