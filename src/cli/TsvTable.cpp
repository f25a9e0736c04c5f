/*
 * Writes cards as tab-separated lines with backslash escapes, and reads such lines back, undoing
 * the same four escapes.
 */
#include "cli/TsvTable.h"

#include "cli/Output.h"

namespace cli {

namespace {

void putField(const QString& field, Output& out)
{
    // A field with nothing to escape goes out as it is, without a copy.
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
        // A backslash that ends the field is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 == field.size()) {
            text += c;
            continue;
        }
        switch (field[i + 1].unicode()) {
        case 't': text += QLatin1Char('\t'); break;
        case 'n': text += QLatin1Char('\n'); break;
        case 'r': text += QLatin1Char('\r'); break;
        case '\\': text += QLatin1Char('\\'); break;
        // An unknown escape keeps its backslash, and the next character is read on its own pass:
        // "\x" stays "\x".
        default: text += c; continue;
        }
        ++i;
    }
    return text;
}

}

void writeTsv(const Deck& deck, Output& out)
{
    writeTableLines(deck, out, '\t', "\n", putField);
}

std::vector<TableLine> readTsv(QStringView text)
{
    std::vector<TableLine> lines;
    int lineNumber = 0;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        // The next line starts after the LF, so a text ending in LF gives no empty last line.
        const qsizetype next = end < 0 ? text.size() : end + 1;
        if (end < 0)
            end = text.size();
        // A CR before the LF is dropped, so CRLF files read like LF ones.
        if (end > start && text[end - 1] == QLatin1Char('\r'))
            --end;
        TableLine line{++lineNumber, {}};
        // An empty line becomes one empty field.
        for (const QStringView field : text.mid(start, end - start).split(QLatin1Char('\t')))
            line.fields.append(unescaped(field));
        lines.push_back(std::move(line));
        start = next;
    }
    return lines;
}

}
