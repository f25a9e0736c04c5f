#pragma once

// The DRILL tab: one card at a time, question first, then its answer, scored
// with RIGHT or WRONG (buttons in the status bar, or R and W on NEXT).

#include "drill/ScoreLine.h"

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

}
