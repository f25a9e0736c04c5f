#pragma once

// Comma-separated values as RFC 4180 has them: a field that holds a comma, a
// quote or a line break is quoted, a quote inside doubled, lines end in CRLF.

#include "cli/TableColumns.h"
#include "core/Card.h"

#include <vector>

namespace cli {

class Output;

// The header line, then one line per card.
void writeCsv(const Deck& deck, Output& out);

// The lines of a table. Lines may end in CRLF or LF; a quoted field may span
// lines and holds every character up to its closing quote as it stands.
// Throws TableError for an unterminated quote or text after a closing quote.
std::vector<TableLine> readCsv(QStringView text);

}
