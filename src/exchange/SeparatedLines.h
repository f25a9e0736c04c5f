#pragma once

// What the table readers share: telling line ends apart, and splitting lines
// at a single separator for the formats that have no quoting. The readers run
// over files of tens of megabytes, so the per-character path stays inline:
// the field's treatment is a template argument, not a call through a pointer.

#include "exchange/TableColumns.h"

#include <vector>

namespace Formats {

// LF, CRLF and a lone CR each end one line. Fed every character in turn,
// tells the LF of a CRLF apart: its CR already ended the line.
class LineEnds {
public:
    static bool isEnd(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

    bool swallows(QChar c)
    {
        const bool swallowed = m_afterCr && c == QLatin1Char('\n');
        m_afterCr = c == QLatin1Char('\r');
        return swallowed;
    }

private:
    bool m_afterCr = false;
};

// The lines of a whole table's text, as `Reader` reads them.
template <typename Reader, typename... Options>
std::vector<TableLine> readAllLines(QStringView text, Options... options)
{
    std::vector<TableLine> lines;
    Reader reader([&lines](TableLine& line) { lines.push_back(std::move(line)); }, options...);
    reader.feed(text);
    reader.finish();
    return lines;
}

// A field kept as it is written.
inline QString asWritten(const QString& field)
{
    return field;
}

// Lines of fields between separators, with no quoting: each field, as
// written, goes through `fieldText` when it ends. With `restInLast`, a line
// of more than `mostFields` fields keeps the rest of the line, separators
// and all, in its last field; otherwise such a line is refused with a
// TableError.
template <QString (*fieldText)(const QString& written)> class SeparatedReader : public LineReader {
public:
    void feed(QStringView text) override
    {
        for (const QChar c : text) {
            if (m_ends.swallows(c))
                continue;
            if (!m_inLine) {
                m_inLine = true;
                m_line.number = m_physicalLine;
            }
            if (LineEnds::isEnd(c)) {
                ++m_physicalLine;
                endLine();
            } else if (c == m_separator && m_line.fields.size() + 1 < m_mostFields) {
                endField();
            } else if (c == m_separator && !m_restInLast) {
                throw tooManyColumns(m_line.number, m_mostFields);
            } else {
                m_field += c;
            }
        }
    }

    void finish() override
    {
        if (m_inLine)
            endLine();
    }

protected:
    SeparatedReader(LineSink sink, int mostFields, QChar separator, bool restInLast)
        : m_sink(std::move(sink))
        , m_mostFields(mostFields)
        , m_separator(separator)
        , m_restInLast(restInLast)
    {
    }

private:
    void endField()
    {
        m_line.fields.append(fieldText(m_field));
        m_field.clear();
    }

    void endLine()
    {
        endField();
        m_sink(m_line);
        m_line = TableLine();
        m_inLine = false;
    }

    LineSink m_sink;
    int m_mostFields;
    QChar m_separator;
    bool m_restInLast;
    TableLine m_line;
    QString m_field; // as written
    LineEnds m_ends;
    bool m_inLine = false;
    int m_physicalLine = 1;
};

}
