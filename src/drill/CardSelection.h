#pragma once

#include "core/Card.h"
#include "drill/CardPool.h"
#include "drill/CardScore.h"

#include <QString>

namespace My {

// Draws one card among those whose right ratio is at most the lowest ratio of
// the deck plus adjustment percent, uniformly, and returns its index. -1 for
// an empty deck.
int rand(const Deck& flashcards, int adjustment);
// The same draw over the ratios a pool keeps for the deck.
int rand(const CardPool& pool, int adjustment);

// The card whose question comes next after card r (-1 before the first):
// card 0 first, then deck order while the tolerance text is empty, otherwise
// a draw with the tolerance read as whole percent. -1 for an empty deck. The
// draw reads `pool` when one is given: it must be kept for this deck.
int ChooseNextCard(int r, const Deck& flashcards, const QString& tolerance, const CardPool* pool = nullptr);

namespace Testing {
// Makes the draws repeatable; the program itself never calls it.
void seedRandom(quint32 seed);
}

}
