#include "exchange/RowCards.h"

#include "core/CountValue.h"

#include <limits>

namespace Formats {

namespace {

constexpr int skipped = -1;
constexpr int unknown = -2;

// A header given with --header may name more columns than a card has, the
// extra ones skipped; this bounds the line a reader holds for it.
constexpr int widestHeader = 64;

int fieldNamed(const QString& text, bool skipAllowed)
{
    const QString name = text.trimmed().toLower();
    for (std::size_t c = 0; c < columnNames.size(); ++c) {
        if (name == QLatin1String(columnNames[c]))
            return int(c);
    }
    return skipAllowed && name == QLatin1String("skip") ? skipped : unknown;
}

// The card field of each named column; throws naming the first name that
// does not fit, or the field that is missing.
std::vector<int> namedColumns(const QStringList& names, int line, bool skipAllowed)
{
    std::vector<int> columns;
    std::vector<bool> named(columnNames.size(), false);
    for (int k = 0; k < names.size(); ++k) {
        const int field = fieldNamed(names.at(k), skipAllowed);
        if (field == unknown)
            throw TableError{line, line > 0 ? k + 1 : 0,
                QStringLiteral("\"%1\" is no column; the columns are question, answer, right, wrong, picture and skip")
                    .arg(names.at(k).left(40))};
        if (field >= 0 && named[std::size_t(field)])
            throw TableError{line, line > 0 ? k + 1 : 0,
                QStringLiteral("the %1 column is named twice").arg(QLatin1String(columnNames[std::size_t(field)]))};
        if (field >= 0)
            named[std::size_t(field)] = true;
        columns.push_back(field);
    }
    if (!named[CardField::Question] || !named[CardField::Answer])
        throw TableError{line, 0,
            QStringLiteral("the columns name no %1 column")
                .arg(QLatin1String(named[CardField::Question] ? "answer" : "question"))};
    return columns;
}

// The card field of each column of a first line that names them all, or
// nothing when it is no header.
std::vector<int> headerColumns(const QStringList& fields)
{
    try {
        return namedColumns(fields, 1, false);
    } catch (const TableError&) {
        return {};
    }
}

// A count a drill could not read, or one past what a count can hold, would
// be kept as it is and read as 0 or as a limit: refused instead, with a word
// on naming the columns, since a tag or a note is the usual third column.
void checkCount(const QString& text, int line, int column, int field)
{
    const std::optional<qint64> value = My::CountValue(text);
    const bool saturated
        = value && (*value == std::numeric_limits<qint64>::max() || *value == std::numeric_limits<qint64>::min());
    if (value && !saturated)
        return;
    throw TableError{line, column + 1,
        QStringLiteral("the %1 count \"%2\" is %3")
            .arg(QLatin1String(columnNames[std::size_t(field)]), text.left(40),
                value ? QStringLiteral("too large")
                      : QStringLiteral("not a count; name the columns with --columns (skip for a tag or a note)"))};
}

}

RowCards::RowCards(const ReadOptions& options)
    : m_headerGiven(options.header)
{
    if (!options.columns.isEmpty()) {
        m_columns = namedColumns(options.columns, 0, true);
        m_namedBy = QStringLiteral("--columns");
        m_widest = int(m_columns.size());
    } else if (m_headerGiven) {
        m_widest = widestHeader;
    }
}

void RowCards::add(const TableLine& line)
{
    // A blank line is no card, wherever it stands: spreadsheets and editors
    // leave them at the end.
    if (line.fields.size() == 1 && line.fields.front().trimmed().isEmpty())
        return;
    if (m_first) {
        m_first = false;
        if (m_headerGiven) {
            if (m_namedBy.isEmpty()) {
                m_columns = namedColumns(line.fields, line.number, true);
                m_namedBy = QStringLiteral("the header");
            }
            return;
        }
        if (m_namedBy.isEmpty()) {
            m_columns = headerColumns(line.fields);
            if (!m_columns.empty()) {
                m_namedBy = QStringLiteral("the header");
                return;
            }
            m_columns = {0, 1, 2, 3, 4};
        }
    }
    const int count = line.fields.size();
    if (!m_namedBy.isEmpty()) {
        if (count != int(m_columns.size()))
            throw TableError{line.number, 0,
                QStringLiteral("%1 column%2 where %3 names %4")
                    .arg(count)
                    .arg(QLatin1String(count == 1 ? "" : "s"), m_namedBy)
                    .arg(m_columns.size())};
    } else if (count < 2 || count > mostColumns) {
        throw TableError{line.number, 0,
            QStringLiteral("%1 column%2; a card takes 2 to 5").arg(count).arg(QLatin1String(count == 1 ? "" : "s"))};
    }
    Card card{QString(), QString(), QStringLiteral("0"), QStringLiteral("0"), QString()};
    for (int k = 0; k < count; ++k) {
        const int field = m_columns[std::size_t(k)];
        if (field == skipped)
            continue;
        const QString& text = line.fields.at(k);
        if (field == CardField::RightCount || field == CardField::WrongCount)
            checkCount(text, line.number, k, field);
        card[std::size_t(field)] = text;
    }
    m_deck.push_back(std::move(card));
}

Deck cardsOf(const std::vector<TableLine>& lines, const ReadOptions& options)
{
    RowCards cards(options);
    for (const TableLine& line : lines)
        cards.add(line);
    return cards.take();
}

}
