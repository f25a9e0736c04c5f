#pragma once

#include "core/Card.h"

#include <QString>

namespace DeckFile {

enum class ReadStatus { Ok, Unreadable, NotADeck };

// Reads the deck file at `path`. On failure `deck` is untouched and `error`
// holds the reason: the system's for Unreadable, the stream's for NotADeck.
ReadStatus read(const QString& path, Deck& deck, QString& error);

// Writes the deck as one whole file; the old file stays whole on failure.
bool write(const QString& path, const Deck& deck, QString& error);

}
