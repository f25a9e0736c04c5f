#pragma once

#include <QString>

#include <array>
#include <vector>

// One flashcard: five texts addressed by position. Counts stay texts and are
// read as numbers only when used, so whatever a user typed survives a save.
using Card = std::array<QString, 5>;

// The deck: cards in the row order of their source table. A card's index
// names it for as long as the deck is open.
using Deck = std::vector<Card>;

namespace CardField {
constexpr int Question = 0;
constexpr int Answer = 1;
constexpr int RightCount = 2;
constexpr int WrongCount = 3;
constexpr int PicturePath = 4;
}
