#pragma once

// The columns of every listing and table file, in card order: the header line
// of csv and tsv and the field names of json; and what the readers of table
// files share: the line they hand over, the error they throw, the bound on
// a line's fields.

#include "core/Card.h"
#include "exchange/ByteSink.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstring>
#include <functional>

namespace Formats {

constexpr std::array<const char*, 5> columnNames{"question", "answer", "right", "wrong", "picture"};

// Whether the field holds any of the ASCII `characters`: the ones a format has
// to quote or escape.
inline bool holdsAny(const QString& field, const char* characters)
{
    for (const QChar c : field) {
        if (c.unicode() < 128 && c.unicode() != 0 && std::strchr(characters, char(c.unicode())))
            return true;
    }
    return false;
}

// Writes the header line and then one line per card, each field through
// putField(text, out), which takes care of the characters the format escapes.
template <typename PutField>
void writeTableLines(const Deck& deck, ByteSink& out, char separator, const char* lineEnd, PutField putField)
{
    for (std::size_t i = 0; i < columnNames.size(); ++i) {
        if (i > 0)
            out.put(separator);
        out.put(columnNames[i]);
    }
    out.put(lineEnd);
    for (const Card& card : deck) {
        for (std::size_t i = 0; i < card.size(); ++i) {
            if (i > 0)
                out.put(separator);
            putField(card[i], out);
        }
        out.put(lineEnd);
    }
}

// One line of a table file: its fields and the line it starts on, from 1.
struct TableLine {
    int number = 0;
    QStringList fields;
};

// A table file that cannot be read, and where that shows: the line and the
// column from 1, or 0 when the reason concerns the whole file. Thrown inside
// the table readers only; readTable (TableRead.h) turns it into a Result.
struct TableError {
    int line = 0;
    int column = 0;
    QString reason;
};

// The most fields a line of a table file can give a card when nothing names
// its columns.
constexpr int mostColumns = int(columnNames.size());

// A line with more fields than `most`, refused at the first field too many,
// before the rest of the line is read.
inline TableError tooManyColumns(int line, int most)
{
    if (most == mostColumns)
        return {line, 0, QStringLiteral("more than %1 columns; a card takes 2 to %1").arg(mostColumns)};
    return {line, 0, QStringLiteral("more than %1 columns").arg(most)};
}

// Each line of a table as it is read: what the readers hand over.
using LineSink = std::function<void(TableLine& line)>;

// A reader of a table's text, fed in pieces of any size, that hands each line
// to its LineSink as soon as the line ends.
class LineReader {
public:
    virtual ~LineReader() = default;
    virtual void feed(QStringView text) = 0;
    // The end of the text.
    virtual void finish() = 0;
};

}
