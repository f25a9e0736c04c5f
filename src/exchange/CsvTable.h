#pragma once

// Comma-separated values as RFC 4180 has them: a field that holds a comma, a
// quote or a line break is quoted, a quote inside doubled, lines end in CRLF.

#include "core/Card.h"
#include "exchange/SeparatedLines.h"

#include <vector>

namespace Formats {

// The header line, then one line per card.
void writeCsv(const Deck& deck, ByteSink& out);

// Reads a table's text in pieces of any size, handing each line over as soon
// as it ends. Lines may end in CRLF, LF or a lone CR; a quoted field may span
// lines and holds every character up to its closing quote as it stands.
// Throws TableError for an unterminated quote, text after a closing quote,
// or a line of more fields than a card has.
class CsvReader : public LineReader {
public:
    // Fields are separated by `delimiter`; lines of more than `mostFields`
    // fields are refused.
    explicit CsvReader(LineSink sink, int mostFields = mostColumns, QChar delimiter = QLatin1Char(','));
    void feed(QStringView text) override;
    void finish() override;

private:
    enum class State { LineStart, FieldStart, Unquoted, Quoted, QuoteInQuoted, AfterQuote };

    void startField();
    void endField();
    void endLine();

    LineSink m_sink;
    int m_mostFields;
    QChar m_delimiter;
    State m_state = State::LineStart;
    TableLine m_line;
    QString m_field;
    int m_physicalLine = 1; // the line the reader is at
    int m_quoteLine = 0; // where the open quote stands
    LineEnds m_ends;
};

// The lines of a whole table's text, as CsvReader reads them.
std::vector<TableLine> readCsv(QStringView text, int mostFields = mostColumns);

}
