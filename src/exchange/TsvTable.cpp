/*
 * Writes and reads tab-separated fields. writeTsv lays the deck out through writeTableLines and
 * escapes each field with putField. tsvUnescaped reverses that escaping, and TsvReader is built on
 * it.
 */
#include "exchange/TsvTable.h"

namespace Formats {

namespace {

void putField(const QString& field, ByteSink& out)
{
    // A field without any of the four characters goes out unchanged and is not copied. With one,
    // e.g. a, tab, b, it is written as a\tb.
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

}

void writeTsv(const Deck& deck, ByteSink& out)
{
    writeTableLines(deck, out, '\t', "\n", putField);
}

QString tsvUnescaped(const QString& field)
{
    if (!field.contains(QLatin1Char('\\')))
        return field;
    QString text;
    text.reserve(field.size());
    for (int i = 0; i < field.size(); ++i) {
        const QChar c = field[i];
        // A backslash at the very end of the field, or before any character but t, n, r or a
        // backslash, is kept as it stands. The next character is then read on its own, so \x stays
        // \x. For \t, ++i skips the t once the tab is added.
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

std::vector<TableLine> readTsv(QStringView text, int mostFields)
{
    return readAllLines<TsvReader>(text, mostFields);
}

}
