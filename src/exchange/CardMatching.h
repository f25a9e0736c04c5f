#pragma once

// Which card of an old deck each row of an edited document is, so that a
// card keeps its counts through the edits a person makes to a living
// document: a typo fixed, an answer reworded, rows moved, added and deleted.

#include "core/Card.h"

#include <vector>

namespace CardMatching {

enum class Mode {
    Exact, // only the same question and answer pair up
    Edited, // edited cards are recognised as well
};

// The reason a row was paired with an old card, in the order they are tried.
enum class Rule {
    Same, // the same question and answer
    SameQuestion, // the same question, found once among the unpaired on both sides
    SameAnswer, // likewise the same answer
    Normalised, // the same once case, white space, punctuation and accents are set aside
    SmallEdit, // question and answer each within a small edit of the old
};

struct Pairing {
    static constexpr int none = -1;
    // For each row of the new deck, the index of its old card, or none.
    std::vector<int> oldCard;
    // For each row that has an old card, the rule that found it.
    std::vector<Rule> rule;
    // For each old card, whether a row took it.
    std::vector<bool> taken;
};

// Pairs each row of `fresh` with at most one card of `old`, in passes over
// the rules above, each pass only among what is still unpaired; a pass
// pairs equal keys first with first, in document order. The last pass
// takes the closest pairs first, ties in document order.
Pairing match(const Deck& old, const Deck& fresh, Mode mode);

// Gives each paired row of `fresh` the right and wrong counts of its old card.
void keepCounts(const Deck& old, Deck& fresh, const Pairing& pairing);

}
