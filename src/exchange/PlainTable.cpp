/*
 * Splits fed text into lines and fields. A separator ends a field until the line holds mostFields
 * minus one fields; after that it either stays in the last field or the line is refused. Each
 * ended line goes to the sink.
 */
#include "exchange/PlainTable.h"

namespace Formats {

PlainReader::PlainReader(LineSink sink, int mostFields, QChar separator, bool restInLast)
    : m_sink(std::move(sink))
    , m_mostFields(mostFields)
    , m_separator(separator)
    , m_restInLast(restInLast)
{
}

void PlainReader::endLine()
{
    m_line.fields.append(m_field);
    m_field.clear();
    m_sink(m_line);
    m_line = TableLine();
    m_inLine = false;
}

void PlainReader::feed(QStringView text)
{
    for (const QChar c : text) {
        const bool cr = c == QLatin1Char('\r');
        const bool lf = c == QLatin1Char('\n');
        // CRLF is one line end, ended at its CR.
        const bool swallowed = lf && m_afterCr;
        m_afterCr = cr;
        if (swallowed)
            continue;
        if (!m_inLine) {
            m_inLine = true;
            m_line.number = m_physicalLine;
        }
        if (cr || lf) {
            ++m_physicalLine;
            endLine();
        } else if (c == m_separator && m_line.fields.size() + 1 < m_mostFields) {
            m_line.fields.append(m_field);
            m_field.clear();
        } else if (c == m_separator && !m_restInLast) {
            throw tooManyColumns(m_line.number, m_mostFields);
        } else {
            m_field += c;
        }
    }
}

void PlainReader::finish()
{
    if (m_inLine)
        endLine();
}

}
