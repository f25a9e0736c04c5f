// The study view on large decks:
// - building the tabs to the first question on show (Tab_DisplayTheTabs::Main,
//   after Open has loaded the deck), with the LIST panel's share, for decks of
//   1,000 / 10,000 / 100,000 cards; the median of several builds; beside it the
//   same table filled and fitted the standard way (both size steps fitting
//   rows and columns with QTableView's own resize calls), which ends in the
//   same sizes;
// - one drill step on the 100,000-card deck: RIGHT on an answer, which counts
//   it in the deck and the LIST table, chooses the next card (tolerance 25)
//   and shows it; median and worst of 50 steps.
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
#include <QTableWidget>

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

    std::printf(
        "%10s %14s %14s %16s %18s\n", "cards", "tabs built ms", "LIST panel ms", "old tabs gone ms", "standard fit ms");
    for (int cards : {1000, 10000, 100000}) {
        mw.flashcards = bench::studyDeck(cards);
        std::vector<double> builds, lists, teardowns, standards;
        for (int run = 0; run < (cards >= 100000 ? 3 : 7); ++run) {
            builds.push_back(bench::elapsedMs([&] { Tab_DisplayTheTabs::Main(mw); }));
            teardowns.push_back(
                bench::elapsedMs([] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }));
            lists.push_back(bench::elapsedMs([&] { std::unique_ptr<QFrame> list(TabList::Main(mw)); }));
            standards.push_back(bench::elapsedMs([&] { standardFit(*mw.flashcards); }));
        }
        std::printf("%10d %14.1f %14.1f %16.1f %18.1f\n", cards, bench::median(builds), bench::median(lists),
            bench::median(teardowns), bench::median(standards));
    }

    // The tabs over the 100,000-card deck are on show.
    Tab_DisplayTheTabs::Main(mw);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::vector<double> steps;
    for (int step = 0; step < 50; ++step) {
        TabDrill::MainButtonClicked(); // the answer
        steps.push_back(bench::elapsedMs([&] { mw.Button1->click(); }));
    }
    std::printf("drill step (RIGHT on an answer), 100000 cards: median %.2f ms, worst %.2f ms\n", bench::median(steps),
        *std::max_element(steps.begin(), steps.end()));
    return 0;
}
