/*
 * Writes a deck as CSV and reads CSV one character at a time through a small state machine. All
 * reading state is held in members, so feed() can take pieces of any size and a field or line may
 * span pieces. Each line goes to the sink as it ends, numbered by the physical line it began on;
 * finish() must come last to close a final line with no line end and to report an open quote.
 */
#include "exchange/CsvTable.h"

namespace Formats {

namespace {

void putField(const QString& field, ByteSink& out)
{
    // Only fields holding a comma, quote, CR or LF are quoted, and a quote inside is doubled: a"b
    // is written as "a""b".
    if (!holdsAny(field, ",\"\r\n")) {
        out.put(field);
        return;
    }
    out.put('"');
    out.put(QString(field).replace(QLatin1Char('"'), QStringLiteral("\"\"")));
    out.put('"');
}

}

void writeCsv(const Deck& deck, ByteSink& out)
{
    writeTableLines(deck, out, ',', "\r\n", putField);
}

CsvReader::CsvReader(LineSink sink, int mostFields, QChar delimiter)
    : m_sink(std::move(sink))
    , m_mostFields(mostFields)
    , m_delimiter(delimiter)
{
}

void CsvReader::startField()
{
    // Checked before each new field begins, so with mostFields 5 a sixth field throws before any
    // of it is read.
    if (m_line.fields.size() == m_mostFields)
        throw tooManyColumns(m_line.number, m_mostFields);
    m_field.clear();
}

void CsvReader::endField()
{
    m_line.fields.append(m_field);
    m_field.clear();
}

void CsvReader::endLine()
{
    endField();
    m_sink(m_line);
    m_line = TableLine();
    m_state = State::LineStart;
}

void CsvReader::feed(QStringView text)
{
    for (const QChar c : text) {
        const bool lineEnd = LineEnds::isEnd(c);
        // CRLF is one line end: its LF was counted with the CR.
        const bool swallowed = m_ends.swallows(c);
        if (m_state == State::LineStart) {
            // The LF of a CRLF that ended the previous line starts no new line.
            if (swallowed)
                continue;
            // The number is taken here, before a quoted line break can advance m_physicalLine.
            m_line.number = m_physicalLine;
            m_line.fields.clear();
            m_state = State::FieldStart;
            startField();
        }
        // A second quote right after a quote is a doubled quote: one is kept and the field stays
        // open; any other character means the field had closed.
        if (m_state == State::QuoteInQuoted) {
            if (c == QLatin1Char('"')) {
                m_field += c;
                m_state = State::Quoted;
                continue;
            }
            m_state = State::AfterQuote;
        }
        switch (m_state) {
        case State::Quoted:
            if (c == QLatin1Char('"')) {
                m_state = State::QuoteInQuoted;
            } else {
                // A line break inside quotes stays in the field but still counts as a physical
                // line, the LF of a CRLF only once.
                if (lineEnd && !swallowed)
                    ++m_physicalLine;
                m_field += c;
            }
            continue;
        case State::FieldStart:
            if (c == QLatin1Char('"')) {
                m_quoteLine = m_physicalLine;
                m_state = State::Quoted;
                continue;
            }
            m_state = State::Unquoted;
            break;
        case State::AfterQuote:
            // Only the delimiter or a line end may follow a closing quote: "ab"c throws.
            if (c != m_delimiter && !lineEnd)
                throw TableError{m_physicalLine, 0, QStringLiteral("text after the closing quote of a field")};
            break;
        default: break;
        }
        if (c == m_delimiter) {
            endField();
            startField();
            m_state = State::FieldStart;
        } else if (lineEnd) {
            ++m_physicalLine;
            endLine();
        } else {
            m_field += c;
        }
    }
}

void CsvReader::finish()
{
    // An open quote is reported at the line where it opened, not where the text ends.
    if (m_state == State::Quoted)
        throw TableError{m_quoteLine, 0, QStringLiteral("a quoted field is never closed")};
    // In LineStart nothing is pending, so an ended last line is not handed over twice.
    if (m_state != State::LineStart)
        endLine();
}

std::vector<TableLine> readCsv(QStringView text, int mostFields)
{
    return readAllLines<CsvReader>(text, mostFields);
}

}
