#pragma once

#include "core/Card.h"
#include "storage/DeckReplacement.h"

#include <QString>

#include <memory>

namespace cli {

// The deck in the file at `path`. Throws CommandFailure, in the words Open uses,
// when the file cannot be read or holds no deck.
Deck readDeck(const QString& path);

// Makes this command the one writer of the deck at `path` until the result
// goes (another writer is waited for). Throws CommandFailure.
std::unique_ptr<DeckReplacement> becomeWriter(const QString& path, DeckReplacement::Pictures pictures);

// Puts `deck`, and the pictures written into the replacement's staging
// folder, in place of the old ones: a failure leaves the old deck and
// pictures as they were. Throws CommandFailure naming the file that failed.
void commitDeck(DeckReplacement& replacement, const Deck& deck);

// Writes the deck whole in place of the file at `path`, its pictures
// untouched. Throws CommandFailure.
void writeDeck(const QString& path, const Deck& deck);

}
