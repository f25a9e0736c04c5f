#pragma once

#include "cli/TableColumns.h"
#include "core/Card.h"

#include <vector>

namespace cli {

// The cards of a table's lines. Each line holds two to five fields, in card
// order: question, answer, right, wrong, picture; absent counts are "0" and
// an absent picture is "". A first line that names its columns (question and
// answer among them, each name once, in any order and case) is a header:
// it is no card, and the lines after it give their fields in its order and
// number. Throws TableError for a line with too few or too many fields.
Deck cardsOf(const std::vector<TableLine>& lines);

}
