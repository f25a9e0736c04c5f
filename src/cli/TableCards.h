#pragma once

#include "cli/TableColumns.h"
#include "core/Card.h"

#include <vector>

namespace cli {

// The cards of a table's lines, taken one line at a time as a reader hands
// them over. Each line holds two to five fields, in card order: question,
// answer, right, wrong, picture; absent counts are "0" and an absent picture
// is "". A first line that names its columns (question and answer among
// them, each name once, in any order and case) is a header: it is no card,
// and the lines after it give their fields in its order and number. Throws
// TableError for a line with too few or too many fields, or a count that is
// not a count (naming the line and the column).
class TableCards {
public:
    void add(const TableLine& line);
    Deck take() { return std::move(m_deck); }

private:
    Deck m_deck;
    std::vector<int> m_columns; // the card field of each column
    bool m_first = true;
    bool m_header = false;
};

// The cards of a whole table's lines, as TableCards takes them.
Deck cardsOf(const std::vector<TableLine>& lines);

}
