#pragma once

// Tab-separated values: one line per card, fields between tabs, and a tab,
// line feed, carriage return or backslash inside a field written as \t, \n,
// \r or \\, so that every line of the file is one card.

#include "cli/TableColumns.h"
#include "core/Card.h"

#include <vector>

namespace cli {

class Output;

// The header line, then one line per card; lines end in LF.
void writeTsv(const Deck& deck, Output& out);

// The lines of a table, LF or CRLF at their ends. A backslash before any
// other character, or at the end of a field, stands for itself.
std::vector<TableLine> readTsv(QStringView text);

}
