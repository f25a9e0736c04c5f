#include "exchange/TsvTable.h"

namespace Formats {

namespace {

void putField(const QString& field, ByteSink& out)
{
    if (!holdsAny(field, "\t\n\r\\")) {
        out.put(field);
        return;
    }
    QString escaped;
    escaped.reserve(field.size() + 8);
    for (const QChar c : field) {
        switch (c.unicode()) {
        case '\t': escaped += QLatin1String("\\t"); break;
        case '\n': escaped += QLatin1String("\\n"); break;
        case '\r': escaped += QLatin1String("\\r"); break;
        case '\\': escaped += QLatin1String("\\\\"); break;
        default: escaped += c;
        }
    }
    out.put(escaped);
}

QString unescaped(QStringView field)
{
    if (!field.contains(QLatin1Char('\\')))
        return field.toString();
    QString text;
    text.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field[i];
        if (c != QLatin1Char('\\') || i + 1 == field.size()) {
            text += c;
            continue;
        }
        switch (field[i + 1].unicode()) {
        case 't': text += QLatin1Char('\t'); break;
        case 'n': text += QLatin1Char('\n'); break;
        case 'r': text += QLatin1Char('\r'); break;
        case '\\': text += QLatin1Char('\\'); break;
        default: text += c; continue;
        }
        ++i;
    }
    return text;
}

}

void writeTsv(const Deck& deck, ByteSink& out)
{
    writeTableLines(deck, out, '\t', "\n", putField);
}

TsvReader::TsvReader(LineSink sink, int mostFields)
    : m_sink(std::move(sink))
    , m_mostFields(mostFields)
{
}

void TsvReader::endField()
{
    m_line.fields.append(unescaped(m_field));
    m_field.clear();
}

void TsvReader::endLine()
{
    endField();
    m_sink(m_line);
    m_line = TableLine();
    m_inLine = false;
}

void TsvReader::feed(QStringView text)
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
        } else if (c == QLatin1Char('\t')) {
            if (m_line.fields.size() + 1 == m_mostFields)
                throw tooManyColumns(m_line.number, m_mostFields);
            endField();
        } else {
            m_field += c;
        }
    }
}

void TsvReader::finish()
{
    if (m_inLine)
        endLine();
}

std::vector<TableLine> readTsv(QStringView text, int mostFields)
{
    std::vector<TableLine> lines;
    TsvReader reader([&lines](TableLine& line) { lines.push_back(std::move(line)); }, mostFields);
    reader.feed(text);
    reader.finish();
    return lines;
}

}
