// The study view on large decks:
// - building the tabs (Tab_DisplayTheTabs::Main, after Open has loaded the
//   deck), with the LIST panel's share, for decks of 1,000 / 10,000 / 100,000
//   cards; the median of several builds. A deck of more than 1,000 cards has
//   part of its table made after the build, on the event loop: "LIST
//   complete" runs from the start of the build until the table is filled and
//   fitted. Beside it the same table filled and fitted the standard way (both
//   size steps fitting rows and columns with QTableView's own resize calls),
//   which ends in the same sizes;
// - one drill step on the 100,000-card deck: RIGHT on an answer, which counts
//   it in the deck and the LIST table, chooses the next card (tolerance 25)
//   and shows it, from the click until the next question has been painted,
//   and the click alone; median and worst of 50 steps.
//
//   QT_QPA_PLATFORM=offscreen build/bench/study_bench

#include "BenchSupport.h"
#include "shell/MainWindow.h"
#include "tabs/TabDrill.h"
#include "tabs/TabList.h"
#include "tabs/Tab_DisplayTheTabs.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

void standardFit(const Deck& deck)
{
    QTableWidget table(int(deck.size()), 5);
    table.setHorizontalHeaderLabels({"QUESTION", "ANSWER", "RIGHT", "WRONG", "IMAGE"});
    for (size_t i = 0; i < deck.size(); ++i) {
        for (int j = 0; j < 5; ++j)
            table.setItem(int(i), j, new QTableWidgetItem(deck[i][size_t(j)]));
    }
    for (int pixels : {11, 14}) {
        table.setStyleSheet(
            QStringLiteral("font:%1px; Arial; color: blue; background-color: White; border-style: solid; "
                           "border-color: blue; border-width: 0px; text-align: left;")
                .arg(pixels));
        table.resizeRowsToContents();
        table.resizeColumnsToContents();
    }
}

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bench::Workspace workspace;
    MainWindow mw(1920, 1040);
    mw.flashcardsfile = workspace.filePath(QStringLiteral("verbs.flashcards"));
    while (!mw.windowHandle() || !mw.windowHandle()->isExposed())
        QCoreApplication::processEvents();

    std::printf("%10s %14s %16s %14s %16s %18s\n", "cards", "tabs built ms", "LIST complete ms", "LIST panel ms",
        "old tabs gone ms", "standard fit ms");
    for (int cards : {1000, 10000, 100000}) {
        mw.flashcards = bench::studyDeck(cards);
        std::vector<double> builds, completes, lists, teardowns, standards;
        for (int run = 0; run < (cards >= 100000 ? 3 : 7); ++run) {
            QElapsedTimer clock;
            clock.start();
            builds.push_back(bench::elapsedMs([&] { Tab_DisplayTheTabs::Main(mw); }));
            while (!TabList::fillingDone())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            completes.push_back(double(clock.nsecsElapsed()) / 1e6);
            teardowns.push_back(
                bench::elapsedMs([] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }));
            lists.push_back(bench::elapsedMs([&] { std::unique_ptr<QFrame> list(TabList::Main(mw)); }));
            standards.push_back(bench::elapsedMs([&] { standardFit(*mw.flashcards); }));
        }
        std::printf("%10d %14.1f %16.1f %14.1f %16.1f %18.1f\n", cards, bench::median(builds), bench::median(completes),
            bench::median(lists), bench::median(teardowns), bench::median(standards));
    }

    // The tabs over the 100,000-card deck are on show.
    Tab_DisplayTheTabs::Main(mw);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    while (!TabList::fillingDone())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const auto drillLabel = [&] { return mw.TabDrill_ScrollArea->widget(); };
    std::vector<double> steps, clicks;
    for (int step = 0; step < 50; ++step) {
        bench::msToPaint([] { TabDrill::MainButtonClicked(); }, drillLabel); // the answer
        steps.push_back(
            bench::msToPaint([&] { clicks.push_back(bench::elapsedMs([&] { mw.Button1->click(); })); }, drillLabel));
    }
    std::printf("drill step (RIGHT on an answer), 100000 cards, to the next question painted: median %.2f ms, worst "
                "%.2f ms; the click alone: median %.2f ms, worst %.2f ms\n",
        bench::median(steps), *std::max_element(steps.begin(), steps.end()), bench::median(clicks),
        *std::max_element(clicks.begin(), clicks.end()));
    return 0;
}
