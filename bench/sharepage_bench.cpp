// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
// The shared-articles page of the real window over a share/ of 10 000 files: from the tab click
// until the window is painted, against reading the folder (readdir and stat of every entry); and
// 1 000 files arriving in the shown folder, written by another thread, until all of them are
// listed. Offscreen platform.
#include "floorreport.h"
#include "platform/shelllist/shelllist.h"
#include "platform/shelllist/shelllistview.h"
#include "settledwindow.h"
#include "window/mainform.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <thread>

namespace {

constexpr int kFiles = 10000;
constexpr int kAdded = 1000;
const char* const kKinds[] = {".txt", ".pdf", ".doc", ".jpg", ".png", ".mp4", ".swf", ".zip"};

// A program folder whose share/ holds kFiles files of mixed kinds and a few folders.
struct ProgramFolder
{
    QTemporaryDir folder;

    ProgramFolder()
    {
        for (const char* sub : {"myfav", "tmp", "share"})
            QDir(folder.path()).mkdir(QString::fromLatin1(sub));
        for (int i = 0; i < kFiles; ++i) {
            const QString name =
                i % 500 == 0
                    ? QStringLiteral("第%1单元").arg(i)
                    : QStringLiteral("第%1课 笔记%2").arg(i).arg(QLatin1String(kKinds[i % 8]));
            if (i % 500 == 0) {
                QDir(share()).mkdir(name);
            } else {
                QFile file(share() + u'/' + name);
                if (file.open(QIODevice::WriteOnly))
                    file.write("shared article\n");
            }
        }
    }
    QString share() const { return folder.path() + QStringLiteral("/share"); }
    QString programFile() const { return folder.path() + QStringLiteral("/lumetra"); }
};

ProgramFolder& Folder()
{
    static ProgramFolder folder;
    return folder;
}

// The window on its first page, shown and settled, as the learner sees it before the tab click.
std::unique_ptr<TForm1> ShownWindow()
{
    // Nothing listens on port 9 here: the web pages fail at once and stay out of the way.
    auto form =
        std::make_unique<TForm1>(Folder().programFile(), QStringLiteral("http://127.0.0.1:9"));
    ShowSettled(*form);
    return form;
}

int ListedRows(const TForm1& form)
{
    return form.ShareExplorer->findChild<ShellListView*>()->model()->rowCount();
}

void TabClick(benchmark::State& state)
{
    Folder();
    for (auto _ : state) {
        const std::unique_ptr<TForm1> form = ShownWindow();
        QElapsedTimer clock;
        clock.start();
        form->LeftPC->setCurrentIndex(2);
        form->repaint();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (ListedRows(*form) != kFiles) {
            state.SkipWithError("the list does not show every file");
            return;
        }
    }
}

// What any listing of the folder must do: read its entries and the attributes of each.
void ReadDirStat(benchmark::State& state)
{
    const QByteArray path = QFile::encodeName(Folder().share());
    for (auto _ : state) {
        int count = 0;
        DIR* dir = opendir(path.constData());
        while (const dirent* entry = readdir(dir)) {
            struct stat attributes;
            if (entry->d_name[0] != '.' && fstatat(dirfd(dir), entry->d_name, &attributes, 0) == 0)
                ++count;
        }
        closedir(dir);
        if (count != kFiles) {
            state.SkipWithError("the folder does not hold every file");
            return;
        }
    }
}

// Another program writes (or removes) the files while the window runs, as a download or a copy
// would; the window's thread only follows the folder.
class Writer
{
public:
    Writer(const QString& share, bool add)
        : m_thread([share, add] {
              for (int i = 0; i < kAdded; ++i) {
                  const QString path = share + QStringLiteral("/新到的文章 %1.txt").arg(i);
                  if (!add) {
                      QFile::remove(path);
                      continue;
                  }
                  QFile file(path);
                  if (file.open(QIODevice::WriteOnly))
                      file.write("new article\n");
              }
          })
    {}
    ~Writer() { m_thread.join(); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

private:
    std::thread m_thread;
};

void AddFiles(benchmark::State& state)
{
    const QString share = Folder().share();
    const std::unique_ptr<TForm1> form = ShownWindow();
    form->LeftPC->setCurrentIndex(2);
    form->repaint();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        bool listed = false;
        {
            const Writer writer(share, true);
            listed = WaitFor([&] { return ListedRows(*form) == kFiles + kAdded; });
            form->repaint();
            state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        }
        // Back to the folder as it was; removals show at once.
        bool restored = false;
        {
            const Writer writer(share, false);
            restored = WaitFor([&] { return ListedRows(*form) == kFiles; });
        }
        if (!listed || !restored) {
            state.SkipWithError("the list did not follow the folder");
            return;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (!InitializeBenchmarks(
            argc, argv, {"--benchmark_repetitions=7", "--benchmark_report_aggregates_only=true"}))
        return 1;
    // Wall time: the learner waits for the list, whatever the thread was doing.
    benchmark::RegisterBenchmark("SharePage/TabClick", TabClick)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SharePage/ReadDirStat", ReadDirStat)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SharePage/Add1000", AddFiles)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    FloorReporter reporter(
        {
            {"share page, 10 000 files, tab click", "SharePage/TabClick", "SharePage/ReadDirStat",
             Figure::Kind::TimeAtMost, 3.0},
            {"1 000 files added, all listed", "SharePage/Add1000", "", Figure::Kind::TimeAtMost,
             0.750},
        },
        FloorReporter::Clock::Wall);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.AllHeld() ? 0 : 1;
}
