/*
 * Prints a deck as aligned columns for a terminal: a header, then one row per card with its
 * number, counts, question, answer and picture. A first pass measures each column's width, capped
 * at 40; a second pads every column but the last shown to that width plus two spaces.
 */
#include "exchange/TextListing.h"

#include <algorithm>
#include <array>

namespace Formats {

namespace {

// Columns wider than this would push the next one off most terminals.
constexpr qsizetype widestColumn = 40;

// Characters as a terminal counts them, near enough: a surrogate pair is one.
qsizetype width(const QString& text)
{
    // Each surrogate pair holds one low surrogate, so subtracting those counts a pair once.
    return text.size() - std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLowSurrogate(); });
}

using Row = std::array<QString, 6>;

Row rowOf(std::size_t index, const Card& card)
{
    // Cards are numbered from 1, and every field is flattened so a line break cannot split a row.
    return {QString::number(index + 1), oneLine(card[CardField::RightCount]), oneLine(card[CardField::WrongCount]),
        oneLine(card[CardField::Question]), oneLine(card[CardField::Answer]), oneLine(card[CardField::PicturePath])};
}

}

QString oneLine(const QString& text)
{
    QString line;
    line.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\n'))
            line += QChar(0x21B5);
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            line += QLatin1Char(' ');
        else
            line += c;
    }
    return line;
}

void writeText(const Deck& deck, ByteSink& out)
{
    const Row header{QStringLiteral("#"), QStringLiteral("right"), QStringLiteral("wrong"), QStringLiteral("question"),
        QStringLiteral("answer"), QStringLiteral("picture")};
    std::array<qsizetype, 6> widths{};
    const auto widen = [&](const Row& row) {
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], std::min(width(row[c]), widestColumn));
    };
    widen(header);
    for (std::size_t i = 0; i < deck.size(); ++i)
        widen(rowOf(i, deck[i]));

    const auto put = [&](const Row& row) {
        // The last column with text ends the line: no blanks trail it.
        std::size_t last = row.size();
        // last stays at least 1, so the number column always prints.
        while (last > 1 && row[last - 1].isEmpty())
            --last;
        for (std::size_t c = 0; c < last; ++c) {
            out.put(row[c]);
            // A cell wider than its capped width gets no negative padding: the gap stays two
            // spaces.
            if (c + 1 < last)
                out.put(QString(std::max<qsizetype>(widths[c] - width(row[c]), 0) + 2, QLatin1Char(' ')));
        }
        out.put('\n');
    };
    put(header);
    for (std::size_t i = 0; i < deck.size(); ++i)
        put(rowOf(i, deck[i]));
}

}
