// Open of decks of 10,000 / 100,000 / 1,000,000 cards, from the dialog's
// answer to Open returning true (the study tabs not included), side by side
// with the codec's own read of the same file (decoding it as it is read).
// Prints the median and the best of several runs of each, and their ratios.
//
//   QT_QPA_PLATFORM=offscreen build/bench/deck_open_bench

#include "BenchSupport.h"
#include "commands/OpenFlashcards.h"
#include "objectstream/ObjectStream.h"
#include "shell/MainWindow.h"
#include "shell/Seam.h"

#include <QApplication>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bench::Workspace workspace;
    MainWindow mw(1920, 1040);

    // Open saves the settings before it reads the deck; that durable write
    // is a fixed cost whatever the deck's size.
    std::printf("settings save alone: %.1f ms\n", bench::medianMs(11, [&] { mw.SaveConfig(); }));
    std::printf("%10s %12s %12s %8s %14s %14s %8s\n", "cards", "codec median", "Open median", "ratio", "codec best",
        "Open best", "ratio");
    std::vector<int> sizes{10000, 100000, 1000000};
    if (argc > 1) // other sizes, as arguments
        sizes.assign(1, std::atoi(argv[1]));
    for (int cards : sizes) {
        const QString path = workspace.filePath(QStringLiteral("deck%1.flashcards").arg(cards));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(objectstream::writeDeck(bench::studyDeck(cards))) < 0)
            return 1;
        file.close();

        // The two are timed in turns, so that a busy machine weighs on both
        // alike; like Open, the codec's read replaces a deck held from the
        // run before, so both pay for freeing the old deck.
        const int runs = cards >= 1000000 ? 5 : cards >= 100000 ? 15 : 41;
        std::optional<Deck> held;
        std::vector<double> codec, open;
        for (int run = 0; run < runs; ++run) {
            codec.push_back(bench::elapsedMs([&] {
                QFile in(path);
                in.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
                Deck deck;
                QString error;
                if (objectstream::readUsualDeck(in, deck, error) != objectstream::StreamedDeck::Read)
                    std::abort();
                held = std::move(deck);
            }));
            open.push_back(bench::elapsedMs([&] {
                Seam::Testing::queueOpenFileName(path);
                if (!OpenFlashcards::Open(mw))
                    std::abort();
            }));
        }
        held.reset();
        const double codecBest = *std::min_element(codec.begin(), codec.end());
        const double openBest = *std::min_element(open.begin(), open.end());
        std::printf("%10d %12.1f %12.1f %8.2f %14.1f %14.1f %8.2f\n", cards, bench::median(codec), bench::median(open),
            bench::median(open) / bench::median(codec), codecBest, openBest, openBest / codecBest);
    }
    return 0;
}
