#pragma once

// The texts of the DRILL tab's score line, free of widgets.

#include "core/Card.h"

#include <QString>

#include <cstddef>

namespace TabDrill {

// The score line of card r, as shown in the status bar.
QString Message(int r, const Deck& flashcards);
// The same, with the number of cards ever answered already known.
QString Message(int r, const Deck& flashcards, std::size_t shown);
// " | unshown:" + cards never answered + "/" + all cards + two blanks.
QString unshown(const Deck& flashcards);
QString unshown(std::size_t cards, std::size_t shown);
// The cards whose right + wrong is above 0.
std::size_t shownCards(const Deck& flashcards);

}

namespace My {

// "N/A " when never answered, "100" when only answered right, else the share
// of right answers in percent in the shortest form that reads back the same.
QString scoreText(qint64 right, qint64 wrong);
// The shortest decimal text that reads back as the same double: plain with at
// least one digit after the point from 0.0001 up to below 1e16 (and for 0),
// otherwise with an exponent of at least two digits, as "9.99999000001e-05".
QString shortestDouble(double value);

}
