// Open of decks of 10,000 / 100,000 / 1,000,000 cards, from the dialog's
// answer to Open returning true (the study tabs not included), side by side
// with the codec's own read of the same file (reading the file and decoding
// it). Prints the median of several runs of each, and their ratio.
//
//   QT_QPA_PLATFORM=offscreen build/bench/deck_open_bench

#include "app/MainWindow.h"
#include "app/Seam.h"
#include "deck/OpenFlashcards.h"
#include "objectstream/ObjectStream.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace {

Deck realisticDeck(int cards)
{
    Deck deck;
    deck.reserve(size_t(cards));
    for (int i = 0; i < cards; ++i) {
        deck.push_back({QStringLiteral("What is the Spanish word for \"%1\"? (card %2)").arg(i % 997).arg(i),
                        QStringLiteral("La respuesta número %1 — está aquí").arg(i),
                        QString::number(i % 13), QString::number(i % 7),
                        i % 10 == 0 ? QStringLiteral("C:\\decks\\Quillory_images\\verbs.flashcards_images\\image%1.jpeg").arg(i)
                                    : QString()});
    }
    return deck;
}

double medianMs(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir workspace;
    qputenv("HOME", workspace.path().toUtf8());
    QDir::setCurrent(workspace.path());
    Seam::Testing::intercept();
    MainWindow mw(1920, 1040);

    // Open saves the settings before it reads the deck; that durable write
    // is a fixed cost whatever the deck's size.
    std::printf("settings save alone: %.1f ms\n", medianMs(11, [&] { mw.SaveConfig(); }));
    std::printf("%10s %12s %12s %8s\n", "cards", "codec ms", "Open ms", "ratio");
    for (int cards : {10000, 100000, 1000000}) {
        const QString path = workspace.filePath(QStringLiteral("deck%1.flashcards").arg(cards));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(objectstream::writeDeck(realisticDeck(cards))) < 0)
            return 1;
        file.close();

        const int runs = cards >= 1000000 ? 5 : 11;
        // Like Open, the codec's read replaces a deck held from the run
        // before, so both pay for freeing the old deck alike.
        std::optional<Deck> held;
        const double codec = medianMs(runs, [&] {
            QFile in(path);
            in.open(QIODevice::ReadOnly);
            Deck deck;
            QString error;
            if (!objectstream::readDeck(in.readAll(), deck, error))
                std::abort();
            held = std::move(deck);
        });
        held.reset();
        const double open = medianMs(runs, [&] {
            Seam::Testing::queueOpenFileName(path);
            if (!OpenFlashcards::Open(mw))
                std::abort();
        });
        std::printf("%10d %12.1f %12.1f %8.2f\n", cards, codec, open, open / codec);
    }
    return 0;
}
