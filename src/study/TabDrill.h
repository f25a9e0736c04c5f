#pragma once

// The DRILL tab: one card at a time, question first, then its answer, scored
// with RIGHT or WRONG (buttons in the status bar, or R and W on NEXT).

#include "deck/Card.h"

#include <QString>

#include <cstddef>

class MainWindow;
class QFrame;

namespace TabDrill {

// Builds the panel over the window's deck (at least one card), shows card 0's
// question, connects RIGHT and WRONG and places the six status-bar controls.
QFrame* Main(MainWindow& mw);

// One step: from an answer (or before the first card) to the next card's
// question, or from a question to its answer.
void MySetLayout();

// NEXT: one step, then the score line and the status-bar controls.
void MainButtonClicked();
// RIGHT and WRONG: count the answer on show, then go on as NEXT. While a
// question is on show, or when no drill panel is on show, they do nothing.
void Button1Clicked();
void Button2Clicked();
// Adds one to count field c (CardField::RightCount or WrongCount) of card r,
// in the deck and in the LIST table, then goes on as NEXT.
void Update(int r, int c);
// Card r's counts changed in the deck (an accepted edit in the LIST table).
void cardChanged(int r);

void slider_valuechange();
bool imagesfound(const MainWindow& mw);

// --- the texts, free of widgets ---------------------------------------------

// The score line of card r, as shown in the status bar.
QString Message(int r, const Deck& flashcards);
// The same, with the number of cards ever answered already known.
QString Message(int r, const Deck& flashcards, std::size_t shown);
// " | unshown:" + cards never answered + "/" + all cards + two blanks.
QString unshown(const Deck& flashcards);
QString unshown(std::size_t cards, std::size_t shown);
// The cards whose right + wrong is above 0.
std::size_t shownCards(const Deck& flashcards);
// The text with each line feed turned into "<br>", so its lines show as lines.
QString formatted(const QString& s);
// "N/A " when never answered, "100" when only answered right, else the share
// of right answers in percent in the shortest form that reads back the same.
QString scoreText(qint64 right, qint64 wrong);
// The shortest decimal text that reads back as the same double: plain with at
// least one digit after the point from 0.0001 up to below 1e16 (and for 0),
// otherwise with an exponent of at least two digits, as "9.99999000001e-05".
QString shortestDouble(double value);

}
