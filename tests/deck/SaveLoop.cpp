// Saves a deck and the settings over and over, the two contents of
// SaveLoopContents in turn, until it is killed. Writes one line to its
// standard output once the saving has begun.
//   deck_save_loop <deck file> <settings file>

#include "SaveLoopContents.h"

#include "storage/ConfigFile.h"
#include "storage/DeckFile.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: deck_save_loop <deck file> <settings file>\n", stderr);
        return 2;
    }
    const QString deckFile = QString::fromLocal8Bit(argv[1]);
    const QString settingsFile = QString::fromLocal8Bit(argv[2]);
    const Deck decks[2] = {SaveLoopContents::deck(0), SaveLoopContents::deck(1)};
    const SettingsMap settings[2] = {SaveLoopContents::settings(0), SaveLoopContents::settings(1)};
    for (unsigned round = 1;; ++round) {
        if (round == 1) {
            std::puts("saving");
            std::fflush(stdout);
        }
        for (const Result<void>& saved :
            {DeckFile::write(deckFile, decks[round % 2]), ConfigFile::save(settingsFile, settings[round % 2])}) {
            if (!saved) {
                std::fprintf(stderr, "save failed: %s\n", qPrintable(saved.reason()));
                return 1;
            }
        }
    }
}
