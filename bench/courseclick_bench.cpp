// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
// A course click in the real window: from Course1Click until the chapter tree is filled, expanded
// and painted; and a repaint of a tree that holds a 5 MB line. Run on the offscreen platform.
#include "base/codepage.h"
#include "course/util.h"
#include "coursedata.h"
#include "floorreport.h"
#include "settledwindow.h"
#include "window/chaptertreeview.h"
#include "window/mainform.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>
#include <memory>

namespace {

// The program folder of a window, with one course package for Course1's button.
struct Program
{
    QTemporaryDir folder;
    std::unique_ptr<TForm1> form;
    ChapterList list;

    explicit Program(ChapterList chapters) : list(std::move(chapters))
    {
        for (const char* sub : {"myfav", "tmp", "share"})
            QDir(folder.path()).mkdir(QString::fromLatin1(sub));
        // Nothing listens on port 9 here: the web pages fail at once.
        form = std::make_unique<TForm1>(folder.path() + QStringLiteral("/lumetra"),
                                        QStringLiteral("http://127.0.0.1:9"));
        const QString package =
            folder.path() + QStringLiteral("/myfav/") + form->Course1->property("Hint").toString();
        WritePackage(QFile::encodeName(package).toStdString(), "picture", list.text);
        form->LeftPC->setCurrentIndex(1);
        // Each benchmark makes its window anew; the web engine starting up beside the repaints
        // made their times swing.
        ShowSettled(*form);
    }

    // Clicks Course1 and returns once the tree has been laid out and painted.
    void Click()
    {
        form->Course1Click(form->Course1);
        form->episodeTV->viewport()->repaint();
    }

    bool TreeMatches() const
    {
        std::size_t count = 0;
        for (QTreeWidgetItemIterator it(form->episodeTV); *it; ++it)
            ++count;
        const QTreeWidgetItem* first = form->episodeTV->topLevelItem(0);
        return count == list.lines && first && first->isExpanded();
    }
};

void Click(benchmark::State& state, ChapterList (*make)(std::size_t), std::size_t size)
{
    Program program(make(size));
    for (auto _ : state)
        program.Click();
    if (!program.TreeMatches())
        state.SkipWithError("the tree differs from the chapter list");
}

// A title, one lesson whose text before the marker is bytes long in two-byte characters, and a
// short last lesson.
ChapterList MakeLongLineCourse(std::size_t bytes)
{
    const std::string character = Utf8ToGb18030("课");
    std::string line;
    line.reserve(bytes);
    while (line.size() < bytes)
        line += character;
    ChapterList list;
    list.text = "Course\r\n\t" + line + "!@#$ movies\\a.swf\r\n\tnext\r\n";
    list.lines = 3;
    return list;
}

// Repaints of the loaded tree, as every scroll, hover or covering window asks for.
void Repaint(benchmark::State& state, std::size_t bytes)
{
    Program program(MakeLongLineCourse(bytes));
    program.Click();
    for (auto _ : state)
        program.form->episodeTV->viewport()->repaint();
    if (!program.TreeMatches())
        state.SkipWithError("the tree differs from the chapter list");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The repaints take about 0.1 ms, where a moment's stall elsewhere on the machine shows:
    // more repetitions, taken in turns with the other benchmarks, keep one stall from deciding.
    if (!InitializeBenchmarks(argc, argv,
                              {"--benchmark_repetitions=9",
                               "--benchmark_enable_random_interleaving=true",
                               "--benchmark_report_aggregates_only=true"}))
        return 1;
    // Wall time: the learner waits for the tree, whatever the thread was doing.
    benchmark::RegisterBenchmark("CourseClick/50lessons", Click, MakeCourse, std::size_t{50})
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CourseClick/100000lines", Click, MakeChapterList,
                                 std::size_t{100000})
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CourseClick/5MBline", Click, MakeLongLineCourse,
                                 std::size_t{5'000'000})
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TreeRepaint/5MBline", Repaint, std::size_t{5'000'000})
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("TreeRepaint/20Bline", Repaint, std::size_t{20})
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond);
    FloorReporter reporter(
        {
            {"course click, 50 lessons", "CourseClick/50lessons", "", Figure::Kind::TimeAtMost,
             0.005},
            {"course click, 100 000 lines", "CourseClick/100000lines", "", Figure::Kind::TimeAtMost,
             0.300},
            {"course click, one 5 MB line", "CourseClick/5MBline", "", Figure::Kind::TimeAtMost,
             0.300},
            {"tree repaint, 5 MB line vs 20-byte line", "TreeRepaint/5MBline",
             "TreeRepaint/20Bline", Figure::Kind::TimeAtMost, 1.5},
        },
        FloorReporter::Clock::Wall);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.AllHeld() ? 0 : 1;
}
