/*
 * Writes a deck as CSV through the shared table writer, quoting only where needed, and parses CSV
 * text back into numbered table lines. readCsv scans one character at a time and reads one field
 * per pass of its inner loop. It counts lines from 1, so each line and each error names where it
 * starts in the text.
 */
#include "cli/CsvTable.h"

#include "cli/Output.h"

namespace cli {

namespace {

void putField(const QString& field, Output& out)
{
    // A quote inside a quoted field is doubled, so say "hi" goes out as "say ""hi""".
    if (!holdsAny(field, ",\"\r\n")) {
        out.put(field);
        return;
    }
    out.put('"');
    out.put(QString(field).replace(QLatin1Char('"'), QStringLiteral("\"\"")));
    out.put('"');
}

// Where a line ends at i: 1 for LF, 2 for CRLF, 0 when no line ends there.
int lineEndAt(QStringView text, qsizetype i)
{
    if (text[i] == QLatin1Char('\n'))
        return 1;
    // A lone CR is no line end; in an unquoted field it stays as ordinary text.
    if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
        return 2;
    return 0;
}

}

void writeCsv(const Deck& deck, Output& out)
{
    writeTableLines(deck, out, ',', "\r\n", putField);
}

std::vector<TableLine> readCsv(QStringView text)
{
    std::vector<TableLine> lines;
    int lineNumber = 1;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        // Each line keeps the number it starts on. A quoted field that spans lines moves
        // lineNumber on for the lines after it.
        TableLine line{lineNumber, {}};
        bool lineEnded = false;
        while (!lineEnded) {
            QString field;
            if (i < n && text[i] == QLatin1Char('"')) {
                // An unclosed quote is reported at the line where it opened, not at the end of the
                // text.
                const int quoteLine = lineNumber;
                ++i;
                for (;;) {
                    if (i >= n)
                        throw TableError{quoteLine, QStringLiteral("a quoted field is never closed")};
                    if (text[i] == QLatin1Char('"')) {
                        if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                            field += QLatin1Char('"');
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    if (text[i] == QLatin1Char('\n'))
                        ++lineNumber;
                    field += text[i++];
                }
                // After a closing quote only a comma, a line end or the end of the text may
                // follow.
                if (i < n && text[i] != QLatin1Char(',') && lineEndAt(text, i) == 0)
                    throw TableError{lineNumber, QStringLiteral("text after the closing quote of a field")};
            } else {
                const qsizetype start = i;
                while (i < n && text[i] != QLatin1Char(',') && lineEndAt(text, i) == 0)
                    ++i;
                field = text.mid(start, i - start).toString();
            }
            line.fields.append(field);
            // Text ending in a line break adds no empty last line, because the outer loop stops at
            // n. A line ending in a comma, as in "a,", gets an empty last field, and empty text
            // gives no lines at all.
            if (i >= n) {
                lineEnded = true;
            } else if (text[i] == QLatin1Char(',')) {
                ++i;
            } else {
                i += lineEndAt(text, i);
                ++lineNumber;
                lineEnded = true;
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}
