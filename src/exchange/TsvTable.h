#pragma once

// Tab-separated values: one line per card, fields between tabs, and a tab,
// line feed, carriage return or backslash inside a field written as \t, \n,
// \r or \\, so that every line of the file is one card.

#include "core/Card.h"
#include "exchange/SeparatedLines.h"

#include <vector>

namespace Formats {

// The header line, then one line per card; lines end in LF.
void writeTsv(const Deck& deck, ByteSink& out);

// A field as TsvReader keeps it: its escapes read, and a backslash before
// any other character, or at the end of the field, standing for itself.
QString tsvUnescaped(const QString& written);

// Reads a table's text in pieces of any size, handing each line over as soon
// as it ends; lines end in LF, CRLF or a lone CR. Throws TableError for a
// line of more fields than a card has.
class TsvReader : public SeparatedReader<tsvUnescaped> {
public:
    // Lines of more than `mostFields` fields are refused.
    explicit TsvReader(LineSink sink, int mostFields = mostColumns)
        : SeparatedReader(std::move(sink), mostFields, QLatin1Char('\t'), false)
    {
    }
};

// The lines of a whole table's text, as TsvReader reads them.
std::vector<TableLine> readTsv(QStringView text, int mostFields = mostColumns);

}
