// Open of decks of 10,000 / 100,000 / 1,000,000 cards, from the dialog's
// answer to Open returning true (the study tabs not included), side by side
// with the codec's own read of the same file (reading the file and decoding
// it). Prints the median of several runs of each, and their ratio.
//
//   QT_QPA_PLATFORM=offscreen build/bench/deck_open_bench

#include "BenchSupport.h"
#include "app/MainWindow.h"
#include "app/Seam.h"
#include "deck/OpenFlashcards.h"
#include "objectstream/ObjectStream.h"

#include <QApplication>
#include <QFile>

#include <cstdio>
#include <optional>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bench::Workspace workspace;
    MainWindow mw(1920, 1040);

    // Open saves the settings before it reads the deck; that durable write
    // is a fixed cost whatever the deck's size.
    std::printf("settings save alone: %.1f ms\n", bench::medianMs(11, [&] { mw.SaveConfig(); }));
    std::printf("%10s %12s %12s %8s\n", "cards", "codec ms", "Open ms", "ratio");
    for (int cards : {10000, 100000, 1000000}) {
        const QString path = workspace.filePath(QStringLiteral("deck%1.flashcards").arg(cards));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(objectstream::writeDeck(bench::studyDeck(cards))) < 0)
            return 1;
        file.close();

        const int runs = cards >= 1000000 ? 5 : 11;
        // Like Open, the codec's read replaces a deck held from the run
        // before, so both pay for freeing the old deck alike.
        std::optional<Deck> held;
        const double codec = bench::medianMs(runs, [&] {
            QFile in(path);
            in.open(QIODevice::ReadOnly);
            Deck deck;
            QString error;
            if (!objectstream::readDeck(in.readAll(), deck, error))
                std::abort();
            held = std::move(deck);
        });
        held.reset();
        const double open = bench::medianMs(runs, [&] {
            Seam::Testing::queueOpenFileName(path);
            if (!OpenFlashcards::Open(mw))
                std::abort();
        });
        std::printf("%10d %12.1f %12.1f %8.2f\n", cards, codec, open, open / codec);
    }
    return 0;
}
