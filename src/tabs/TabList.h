#pragma once

// The LIST tab: the whole deck as an editable table under a font-size slider.
// Edits go straight into the deck once the check has accepted them.

class MainWindow;
class QFrame;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

namespace TabList {

// Builds the panel over the window's deck and makes its table the window's
// TabList_Panel; the table ends at 14 pixels, rows and columns fitted. A
// large deck's rows are filled and fitted after the build.
QFrame* Main(MainWindow& mw);

// Fills the table with the deck's texts, then starts checking changes.
void panel_init(MainWindow& mw, QTableWidget* panel);

// The check of every changed cell. QUESTION, ANSWER and IMAGE take any text;
// RIGHT and WRONG take a count, stored as typed. A refused text is silently
// replaced by the deck's own, without running the check again.
void panel_ActionItemChanged(QTableWidgetItem* item);

// Restyles the table with the slider's value and fits rows and columns; on a
// large deck the rows are fitted in slices of the event loop, the columns
// after them.
void slider_valuechange();

// Holds back what a large deck's table still needs until `widget` has been
// painted: the first question comes first.
void finishAfterPaintOf(QWidget* widget);

// A large deck's table gets its items and row heights in slices of the event
// loop after the build: whether the table built last is filled and fitted.
bool fillingDone();

}
