// Open of a deck file in the program's own window, as the user meets it:
//
//   open_paint_bench write CARDS FILE   writes a deck of CARDS study cards
//   open_paint_bench open FILE [STEPS]  opens FILE through the Open command
//
// `open` prints, for one Open in a fresh process:
// - the time from the dialog's answer until the first question has been
//   painted (the drill label's paint event has run), in wall-clock and in
//   processor time;
// - the longest stall of the event loop from then until the LIST table is
//   filled and fitted (the largest gap between two ticks of a 1 ms timer,
//   less the millisecond), and how long that work took, in both times;
// - the time from a click on the LIST tab to its table's first paint;
// - STEPS drill steps (RIGHT on an answer, tolerance 25), each from the click
//   until the next question has been painted, and the click alone: median
//   and worst;
// - the resident memory of the empty window, at the first question (the deck
//   and the first rows of the table), the peak with the deck open, and at the
//   end (below the peak only by what was held for a while and let go).
//
// bench/open_paint_compare.sh runs it beside CPython's pickle.load.

#include "BenchSupport.h"
#include "objectstream/ObjectStream.h"
#include "shell/MainWindow.h"
#include "shell/Seam.h"
#include "tabs/TabDrill.h"
#include "tabs/TabList.h"

#include "support/ProcessMemory.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

int write(int cards, const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(objectstream::writeDeck(bench::studyDeck(cards))) >= 0 ? 0 : 1;
}

int open(const QString& path, int steps)
{
    const bench::Workspace workspace;
    MainWindow mw(1920, 1040);
    while (!mw.windowHandle() || !mw.windowHandle()->isExposed())
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const qint64 emptyKiB = statusKiB("VmRSS:");

    // The event loop's longest stall while the table is made, from the
    // first question painted on.
    QElapsedTimer sinceTick;
    qint64 longestNs = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longestNs = std::max(longestNs, sinceTick.nsecsElapsed());
        sinceTick.restart();
    });

    QElapsedTimer clock;
    Seam::Testing::queueOpenFileName(path);
    clock.start();
    const double cpuStart = bench::cpuMs();
    mw.openFlashcardsAction->trigger();
    if (!mw.TabDrill_ScrollArea->widget())
        return 1;
    // The drill label is made by the build; watch whatever label the scroll
    // area then holds.
    bench::PaintWatch watch(mw.TabDrill_ScrollArea->widget(), clock);
    qint64 firstPaintKiB = 0;
    watch.then = [&] {
        firstPaintKiB = statusKiB("VmRSS:");
        sinceTick.start();
        ticks.start();
    };
    while (!TabList::fillingDone() || !watch.painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ticks.stop();
    const double firstPaintMs = watch.paintedMs;
    const double firstPaintCpuMs = watch.paintedCpuMs - cpuStart;
    const double workMs = double(clock.nsecsElapsed()) / 1e6 - firstPaintMs;
    const double workCpuMs = bench::cpuMs() - watch.paintedCpuMs;

    // The LIST tab, clicked once the table is made, to its first paint.
    const double listPaintMs
        = bench::msToPaint([&] { qobject_cast<QTabWidget*>(mw.centralWidget())->setCurrentIndex(1); },
            [&] { return mw.TabList_Panel->viewport(); });
    qobject_cast<QTabWidget*>(mw.centralWidget())->setCurrentIndex(0);

    // The answer is shown and painted first; a step is the click on RIGHT
    // until the next question has been painted, and within it the click.
    // A label given the text it shows already is not painted again: the
    // update asked for after each click is one paint with the label's own,
    // and the only one when the text stayed (a deck of two cards can do it).
    const auto drillLabel = [&] { return mw.TabDrill_ScrollArea->widget(); };
    std::vector<double> stepMs, clickMs;
    for (int step = 0; step < steps; ++step) {
        bench::msToPaint(
            [&] {
                TabDrill::MainButtonClicked();
                drillLabel()->update();
            },
            drillLabel);
        stepMs.push_back(bench::msToPaint(
            [&] {
                clickMs.push_back(bench::elapsedMs([&] { mw.Button1->click(); }));
                drillLabel()->update();
            },
            drillLabel));
    }

    std::printf("cards %zu | first question painted %.1f ms (processor %.1f ms) | LIST made after it in %.1f ms"
                " (processor %.1f ms), longest stall %.1f ms | LIST tab painted %.1f ms after its click",
        mw.flashcards->size(), firstPaintMs, firstPaintCpuMs, workMs, workCpuMs,
        std::max(0.0, double(longestNs) / 1e6 - 1.0), listPaintMs);
    if (!stepMs.empty())
        std::printf(" | drill step to the next question painted: median %.2f ms, worst %.2f ms;"
                    " the click alone: median %.2f ms, worst %.2f ms",
            bench::median(stepMs), *std::max_element(stepMs.begin(), stepMs.end()), bench::median(clickMs),
            *std::max_element(clickMs.begin(), clickMs.end()));
    std::printf(" | memory: empty window %lld KiB, at the first question %lld KiB, peak %lld KiB, at the end %lld KiB,"
                " file %lld KiB\n",
        emptyKiB, firstPaintKiB, statusKiB("VmHWM:"), statusKiB("VmRSS:"), QFile(path).size() / 1024);
    return 0;
}

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() >= 4 && args[1] == QLatin1String("write"))
        return write(args[2].toInt(), args[3]);
    if (args.size() >= 3 && args[1] == QLatin1String("open"))
        return open(args[2], args.size() >= 4 ? args[3].toInt() : 0);
    std::fprintf(stderr, "usage: open_paint_bench write CARDS FILE | open FILE [STEPS]\n");
    return 2;
}
