#pragma once

#include "core/FileStamp.h"
#include "storage/DeckReplacement.h"

// What a deck file and its picture folder looked like on disk: a writer that
// finds them otherwise than when it read them knows another program wrote
// them in the meantime.
struct DeckStamp {
    FileStamp deck;
    FileStamp pictures;

    bool operator==(const DeckStamp& other) const { return deck == other.deck && pictures == other.pictures; }
    bool operator!=(const DeckStamp& other) const { return !(*this == other); }
};

inline DeckStamp stampOfDeck(const QString& deckFile)
{
    return {stampOf(deckFile), stampOf(DeckReplacement::pictureFolderOf(deckFile))};
}
