/*
 * Turns table lines into cards. The first line decides, once, whether the table has a header and
 * so which card field each column fills. Every later line is checked against that and stored as a
 * card, and its counts are checked as they are taken. cardsOf feeds a whole table through one
 * TableCards.
 */
#include "cli/TableCards.h"

#include "core/CountValue.h"

#include <limits>

namespace cli {

namespace {

// The card field of each named column, or nothing when the line is no header.
std::vector<int> headerColumns(const QStringList& fields)
{
    std::vector<int> columns;
    std::vector<bool> named(columnNames.size(), false);
    for (const QString& field : fields) {
        // Names match after trimming and lowercasing, so " Answer " is the answer column. An
        // unknown name, or one given twice, means the line is not a header.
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

// A count a drill could not read, or one past what a count can hold, would
// be kept as it is and read as 0 or as a limit: refused instead.
void checkCount(const QString& text, int line, int column, int field)
{
    const std::optional<qint64> value = My::CountValue(text);
    // A count at either end of the 64-bit range is taken as one that saturated on reading, and so
    // as too large.
    const bool saturated
        = value && (*value == std::numeric_limits<qint64>::max() || *value == std::numeric_limits<qint64>::min());
    if (value && !saturated)
        return;
    throw TableError{line,
        QStringLiteral("column %1: the %2 count \"%3\" is %4")
            .arg(column + 1)
            .arg(QLatin1String(columnNames[std::size_t(field)]))
            .arg(text.left(40))
            .arg(value ? QStringLiteral("too large") : QStringLiteral("not a count"))};
}

}

void TableCards::add(const TableLine& line)
{
    if (m_first) {
        m_first = false;
        m_columns = headerColumns(line.fields);
        m_header = !m_columns.empty();
        if (m_header)
            return;
        // With no header, the columns fill the fields in card order.
        m_columns = {0, 1, 2, 3, 4};
    }
    const int count = line.fields.size();
    // A header fixes the number of fields: a header that names three columns refuses a line of
    // four.
    if (m_header && count != int(m_columns.size()))
        throw TableError{
            line.number, QStringLiteral("%1 columns where the header names %2").arg(count).arg(m_columns.size())};
    if (count < 2 || count > mostColumns)
        throw TableError{
            line.number, QStringLiteral("%1 column%2; a card takes 2 to 5").arg(count).arg(count == 1 ? "" : "s")};
    // Fields the line does not give keep these values: counts of "0" and empty text.
    Card card{QString(), QString(), QStringLiteral("0"), QStringLiteral("0"), QString()};
    for (int k = 0; k < count; ++k) {
        const int field = m_columns[std::size_t(k)];
        const QString& text = line.fields.at(k);
        if (field == CardField::RightCount || field == CardField::WrongCount)
            checkCount(text, line.number, k, field);
        card[std::size_t(field)] = text;
    }
    m_deck.push_back(std::move(card));
}

Deck cardsOf(const std::vector<TableLine>& lines)
{
    TableCards cards;
    for (const TableLine& line : lines)
        cards.add(line);
    return cards.take();
}

}
