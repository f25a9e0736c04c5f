#pragma once

#include "core/Card.h"

#include <QString>

namespace cli {

// The deck in the file at `path`. Throws CommandFailure, in the words Open uses,
// when the file cannot be read or holds no deck.
Deck readDeck(const QString& path);

// Writes the deck whole in place of the file at `path`: a write that fails
// part-way leaves the old file as it was. Throws CommandFailure.
void writeDeck(const QString& path, const Deck& deck);

}
