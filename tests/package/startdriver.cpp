// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded into the installed program with LD_PRELOAD, this drives it as a learner would, with
// real mouse events, and prints one line per observation on stdout for check-package to judge.
// LUMETRA_DRIVE=first: read the home page's web page, open a Flash and a video lesson of the
// demo courses, then quit.
// LUMETRA_DRIVE=second: expect the error box of a missing share/ folder, close it, then quit.
#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cstdio>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// A step that keeps answering false for longer than this ends the run with a FAIL line.
constexpr int kStepTimeoutMs = 60000;

// With LUMETRA_SCREENSHOT set, the screen is saved there (name-step.png) to be looked at.
void screenshot(const QString& step)
{
    const QString prefix = qEnvironmentVariable("LUMETRA_SCREENSHOT");
    if (!prefix.isEmpty())
        QGuiApplication::primaryScreen()->grabWindow(0).save(prefix + u'-' + step + u".png"_s);
}

void report(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    // Flushed at once because giveUp ends the process with _Exit, which does not flush stdio
    // buffers.
    std::fflush(stdout);
}

[[noreturn]] void giveUp(const QString& why)
{
    report(u"FAIL "_s + why);
    // _Exit runs no destructors or exit handlers, so the program stops at once even from inside
    // its own event handlers; code 3 marks a failed run.
    std::_Exit(3);
}

QWidget* mainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Matched by class name because the program's window type is not visible to this code;
        // null until the window is shown.
        if (w->isVisible() && w->inherits("TForm1"))
            return w;
    }
    return nullptr;
}

QMessageBox* messageBox()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            return box;
    }
    return nullptr;
}

template <typename T> T* childThat(QWidget* parent, const std::function<bool(T*)>& matches)
{
    // The first match in findChildren order, which covers all descendants, not only direct
    // children.
    for (T* w : parent->findChildren<T*>()) {
        if (matches(w))
            return w;
    }
    return nullptr;
}

QTreeWidgetItem* findLesson(const QTreeWidget& tree, const QString& suffix)
{
    // Breadth-first over the whole tree; a lesson matches when its text contains the fixed marker
    // string and, after trimming, ends with the suffix.
    QList<QTreeWidgetItem*> pending;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        pending << tree.topLevelItem(i);
    while (!pending.isEmpty()) {
        QTreeWidgetItem* item = pending.takeFirst();
        if (item->text(0).contains(u"!@#$"_s) && item->text(0).trimmed().endsWith(suffix))
            return item;
        for (int i = 0; i < item->childCount(); ++i)
            pending << item->child(i);
    }
    return nullptr;
}

// Steps run one after the other from a timer, never inside each other: the program's own modal
// boxes run event loops of their own, and a step must return for them to end.
class Driver : public QObject
{
public:
    using Step = std::function<bool()>; // true when done, false to be asked again
    // Parented to the application, so it lives until the application object is destroyed; it polls
    // every 100 ms.
    explicit Driver(QList<std::pair<QString, Step>> steps)
        : QObject(QCoreApplication::instance()), m_steps(std::move(steps))
    {
        connect(&m_timer, &QTimer::timeout, this, &Driver::tick);
        m_timer.start(100);
        m_clock.start();
    }

private:
    void tick()
    {
        // A step that opens a modal box runs a nested event loop in which this timer fires again;
        // the flag makes that nested tick return at once.
        if (m_busy)
            return;
        m_busy = true;
        if (m_steps.isEmpty()) {
            report(u"done"_s);
            m_timer.stop();
            QApplication::exit(0);
        } else if (m_steps.first().second()) {
            m_steps.removeFirst();
            m_clock.restart();
        } else if (m_clock.elapsed() > kStepTimeoutMs) {
            giveUp(u"timed out: "_s + m_steps.first().first);
        }
        m_busy = false;
    }

    QList<std::pair<QString, Step>> m_steps;
    QTimer m_timer;
    QElapsedTimer m_clock;
    bool m_busy = false;
};

// Shared by the four steps of one lesson, because each step is a separate lambda that runs on a
// later tick and needs what the earlier ones found.
struct Lesson
{
    Lesson(QString c, QString s) : course(std::move(c)), suffix(std::move(s)) {}

    QString course;
    QString suffix;
    QTreeWidget* tree = nullptr;
    QWidget* player = nullptr;
    std::unique_ptr<QSignalSpy> states;

    QString lastState() const
    {
        // Empty until the spy exists and the player has signalled once; otherwise the first
        // argument of the last state change, as text.
        return !states || states->isEmpty() ? QString() : states->last().at(0).toString();
    }
};

// Clicks a course button, then double-clicks one of its lessons and waits for the player.
void addLessonSteps(QList<std::pair<QString, Driver::Step>>& steps, std::shared_ptr<Lesson> l)
{
    steps.append({u"course click "_s + l->course, [l] {
                      QWidget* form = mainWindow();
                      auto* button = childThat<QPushButton>(
                          form, [&](QPushButton* b) { return b->text() == l->course; });
                      l->tree = form->findChild<QTreeWidget*>(u"episodeTV"_s);
                      l->player = childThat<QWidget>(
                          form, [](QWidget* w) { return w->inherits("Player"); });
                      if (!button || !l->tree || !l->player)
                          giveUp(u"no course button, chapter tree or player"_s);
                      // Cleared before the click, so the next step waits for this course's
                      // chapters rather than seeing the previous course's.
                      l->tree->clear();
                      QTest::mouseClick(button, Qt::LeftButton);
                      return true;
                  }});
    steps.append({u"chapter tree of "_s + l->course, [l] {
                      if (l->tree->topLevelItemCount() == 0)
                          return false;
                      report(u"tree %1: %2"_s.arg(l->course, l->tree->topLevelItem(0)->text(0)));
                      return true;
                  }});
    steps.append({u"double-click on a lesson ending in "_s + l->suffix, [l] {
                      QTreeWidgetItem* lesson = findLesson(*l->tree, l->suffix);
                      if (!lesson)
                          giveUp(u"no lesson ending in "_s + l->suffix);
                      // The spy is made before the double-click so it catches the state changes
                      // that follow it; the signal is given by its string signature, so only the
                      // widget is needed, not the Player type.
                      l->states =
                          std::make_unique<QSignalSpy>(l->player, "2stateChanged(Player::State)");
                      l->tree->scrollToItem(lesson);
                      const QPoint row = l->tree->visualItemRect(lesson).center();
                      QWidget* viewport = l->tree->viewport();
                      // The cursor is moved onto the row, and a single click comes before the
                      // double-click, as a person's mouse would do.
                      QCursor::setPos(viewport->mapToGlobal(row));
                      QTest::mouseClick(viewport, Qt::LeftButton, {}, row);
                      QTest::mouseDClick(viewport, Qt::LeftButton, {}, row);
                      return true;
                  }});
    steps.append({u"playback of "_s + l->suffix, [l] {
                      const QString state = l->lastState();
                      // Both Playing and Failed end the wait; either is reported, and judging it
                      // is left to the reader of the output.
                      if (state != u"Playing" && state != u"Failed")
                          return false;
                      screenshot(u"play"_s + l->suffix);
                      report(u"play %1: %2"_s.arg(l->suffix, state));
                      return true;
                  }});
}

// What the home page's web view shows: its address and its first heading, read by the page.
void addHomePageSteps(QList<std::pair<QString, Driver::Step>>& steps)
{
    // runJavaScript answers asynchronously after the first step has returned, so the text goes
    // through a shared string that the second step polls.
    auto heading = std::make_shared<QString>();
    steps.append({u"home page"_s, [heading] {
                      // Any visible message box here means the start failed, and the run ends with
                      // its text.
                      if (QMessageBox* box = messageBox())
                          giveUp(u"error box: "_s + box->text());
                      QWidget* form = mainWindow();
                      auto* pages = form ? form->findChild<QTabWidget*>() : nullptr;
                      auto* view = pages ? pages->widget(0)->findChild<QWebEngineView*>() : nullptr;
                      // Waits until the first tab's web view exists, has finished loading and has
                      // an address.
                      if (!view || view->page()->isLoading() || view->url().isEmpty())
                          return false;
                      report(u"home page "_s + view->url().toString());
                      view->page()->runJavaScript(
                          u"document.querySelector('h1') ? document.querySelector('h1')"
                          u".textContent : document.body.innerText.slice(0, 80)"_s,
                          [heading](const QVariant& text) { *heading = text.toString(); });
                      return true;
                  }});
    steps.append({u"home page heading"_s, [heading] {
                      if (heading->isEmpty())
                          return false;
                      screenshot(u"home"_s);
                      // If the page has neither an h1 nor body text, the heading stays empty and
                      // this step times out.
                      report(u"home page heading "_s + heading->simplified());
                      return true;
                  }});
}

QList<std::pair<QString, Driver::Step>> firstStart()
{
    QList<std::pair<QString, Driver::Step>> steps;
    addHomePageSteps(steps);
    steps.append(
        {u"main window"_s, [] {
             if (QMessageBox* box = messageBox())
                 giveUp(u"error box: "_s + box->text());
             QWidget* form = mainWindow();
             if (!form)
                 return false;
             report(u"window icon %1"_s.arg(form->windowIcon().isNull() ? u"none"_s : u"set"_s));
             auto* pages = form->findChild<QTabWidget*>();
             // Clicks the second tab, where the course buttons and chapter tree are.
             QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                               pages->tabBar()->tabRect(1).center());
             return true;
         }});
    // One lesson of each kind, .swf and .webm, each from its own demo course.
    addLessonSteps(steps, std::make_shared<Lesson>(u"韩语学习视频教程"_s, u".swf"_s));
    addLessonSteps(steps, std::make_shared<Lesson>(u"KBS韩国语教学"_s, u".webm"_s));
    return steps;
}

QList<std::pair<QString, Driver::Step>> secondStart()
{
    QList<std::pair<QString, Driver::Step>> steps;
    steps.append(
        {u"error box"_s, [] {
             // In this mode the error box must come before the main window, so a window without it
             // ends the run.
             if (mainWindow())
                 giveUp(u"the window opened without an error box"_s);
             QMessageBox* box = messageBox();
             if (!box)
                 return false;
             screenshot(u"errorbox"_s);
             report(u"error box: "_s + box->text().simplified());
             report(u"error box icon %1"_s.arg(box->windowIcon().isNull() ? u"none"_s : u"set"_s));
             // Clicking OK ends the box's modal loop; the next step then expects the main window.
             QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
             return true;
         }});
    steps.append({u"main window after the error box"_s, [] {
                      if (!mainWindow())
                          return false;
                      report(u"window shown"_s);
                      return true;
                  }});
    return steps;
}

void start()
{
    const QByteArray mode = qgetenv("LUMETRA_DRIVE");
    // An unknown mode ends the run at once, before any window opens.
    if (mode != "first" && mode != "second")
        giveUp(u"LUMETRA_DRIVE must be first or second"_s);
    // Made while the application object is being made; owned by it.
    new Driver(mode == "first" ? firstStart() : secondStart());
}
} // namespace

// Registered to run while the application object is being constructed, so the driver exists before
// the program's own startup code runs its event loop.
Q_COREAPP_STARTUP_FUNCTION(start)
