#pragma once

#include "core/Card.h"
#include "exchange/Format.h"
#include "exchange/TableColumns.h"

#include <vector>

namespace Formats {

// The cards of a table's lines, taken one line at a time as a reader hands
// them over, the rule every format of rows and columns shares.
//
// Which field of a line goes where:
// - `ReadOptions::columns` names each column ("question", "answer", "right",
//   "wrong", "picture" or "skip"), and every line has that many fields;
// - else with `ReadOptions::header` the first line names them, and is no card;
// - else a first line whose fields are all column names (question and answer
//   among them, each once, in any order and case) is taken as a header all
//   the same, as show writes one;
// - else a line holds two to five fields in card order: question, answer,
//   right, wrong, picture.
// Absent counts are "0" and an absent picture is "". A blank line is skipped
// (neither card nor header). Throws TableError for a
// column list that cannot be used, a line with too few or too many fields,
// or a count that is not a count (naming the line and the column).
class RowCards {
public:
    explicit RowCards(const ReadOptions& options = {});

    void add(const TableLine& line);
    Deck take() { return std::move(m_deck); }

    // The most fields a line may have, for the readers to stop at.
    int widestLine() const { return m_widest; }

private:
    Deck m_deck;
    std::vector<int> m_columns; // the card field of each column, or -1 to skip it
    QString m_namedBy; // what named the columns, for messages; empty: nothing did
    int m_widest = mostColumns;
    bool m_first = true;
    bool m_headerGiven = false;
};

// The cards of a whole table's lines, as RowCards takes them.
Deck cardsOf(const std::vector<TableLine>& lines, const ReadOptions& options = {});

}
