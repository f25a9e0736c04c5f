#include "cli/TableCards.h"

namespace cli {

namespace {

// The card field of each named column, or nothing when the line is no header.
std::vector<int> headerColumns(const QStringList& fields)
{
    std::vector<int> columns;
    std::vector<bool> named(columnNames.size(), false);
    for (const QString& field : fields) {
        const QString name = field.trimmed().toLower();
        int column = -1;
        for (std::size_t c = 0; c < columnNames.size(); ++c) {
            if (name == QLatin1String(columnNames[c]))
                column = int(c);
        }
        if (column < 0 || named[std::size_t(column)])
            return {};
        named[std::size_t(column)] = true;
        columns.push_back(column);
    }
    if (!named[CardField::Question] || !named[CardField::Answer])
        return {};
    return columns;
}

}

Deck cardsOf(const std::vector<TableLine>& lines)
{
    if (lines.empty())
        return {};
    std::vector<int> columns = headerColumns(lines.front().fields);
    const bool header = !columns.empty();
    if (!header)
        columns = {0, 1, 2, 3, 4};

    Deck deck;
    deck.reserve(lines.size());
    for (std::size_t i = header ? 1 : 0; i < lines.size(); ++i) {
        const TableLine& line = lines[i];
        const int count = line.fields.size();
        if (header && count != int(columns.size()))
            throw TableError{line.number, QStringLiteral("%1 columns where the header names %2").arg(count).arg(columns.size())};
        if (count < 2 || count > 5)
            throw TableError{line.number, QStringLiteral("%1 column%2; a card takes 2 to 5").arg(count).arg(count == 1 ? "" : "s")};
        Card card{QString(), QString(), QStringLiteral("0"), QStringLiteral("0"), QString()};
        for (int k = 0; k < count; ++k)
            card[std::size_t(columns[std::size_t(k)])] = line.fields.at(k);
        deck.push_back(std::move(card));
    }
    return deck;
}

}
