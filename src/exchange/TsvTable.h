#pragma once

// Tab-separated values: one line per card, fields between tabs, and a tab,
// line feed, carriage return or backslash inside a field written as \t, \n,
// \r or \\, so that every line of the file is one card.

#include "core/Card.h"
#include "exchange/TableColumns.h"

#include <vector>

namespace Formats {

// The header line, then one line per card; lines end in LF.
void writeTsv(const Deck& deck, ByteSink& out);

// Reads a table's text in pieces of any size, handing each line over as soon
// as it ends; lines end in LF, CRLF or a lone CR. A backslash before any
// other character, or at the end of a field, stands for itself. Throws
// TableError for a line of more fields than a card has.
class TsvReader : public LineReader {
public:
    // Lines of more than `mostFields` fields are refused.
    explicit TsvReader(LineSink sink, int mostFields = mostColumns);
    void feed(QStringView text) override;
    void finish() override;

private:
    void endField();
    void endLine();

    LineSink m_sink;
    int m_mostFields;
    TableLine m_line;
    QString m_field; // as written, escapes and all
    bool m_inLine = false;
    bool m_afterCr = false;
    int m_physicalLine = 1;
};

// The lines of a whole table's text, as TsvReader reads them.
std::vector<TableLine> readTsv(QStringView text, int mostFields = mostColumns);

}
