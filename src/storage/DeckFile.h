#pragma once

#include "core/Card.h"
#include "core/Result.h"
#include "storage/DeckReplacement.h"

#include <QString>

namespace DeckFile {

// Reads the deck file at `path`. The reason reads on from the file's name:
// "cannot be read: " and the system's reason, or "is not a flashcards
// file: " and what is wrong with the stream.
Result<Deck> read(const QString& path);

// Writes the deck as one whole file, its picture folder untouched, as the
// deck's one writer (DeckReplacement): another writer is waited for up to
// `waitMs`, and the old file stays whole on failure.
Result<void> write(const QString& path, const Deck& deck, int waitMs = DeckReplacement::commandWaitMs);

}
