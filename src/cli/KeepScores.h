#pragma once

#include "core/Card.h"

namespace cli {

struct ScoresKept {
    int kept = 0;    // cards whose counts came over from the old deck
    int added = 0;   // cards of the new deck that start at "0"
    int dropped = 0; // cards of the old deck that found no match
};

// Gives each card of `fresh` the right and wrong counts of the card of `old`
// with the same question and answer; cards with the same pair are matched in
// order, first with first. Every other card of `fresh` keeps what it has.
ScoresKept keepScores(const Deck& old, Deck& fresh);

}
