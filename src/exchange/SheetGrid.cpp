/*
 * Collects one sheet's cells into rows, refusing any cell or row out of order or beyond the
 * bounds. A reader calls startRow, then putCell for each cell in rising columns, then endRow; take
 * hands the rows over padded to the widest. Cell naming and sheet choice for the readers sit
 * beside it.
 */
#include "exchange/SheetGrid.h"

#include "exchange/SheetError.h"

#include <algorithm>

QString cellName(qint64 row, qint64 column)
{
    QString letters;
    // Letters count from 1 with no zero digit: column 0 gives "A", 25 gives "Z", and 26 starts at
    // rest 27, giving 'A', then rest 1, giving 'A', so "AA".
    for (qint64 rest = column + 1; rest > 0; rest = (rest - 1) / 26)
        letters.prepend(QChar(char('A' + (rest - 1) % 26)));
    return letters + QString::number(row);
}

bool isWantedSheet(const QString& name, bool first, const QString& wanted)
{
    return wanted.isEmpty() ? first : name.compare(wanted, Qt::CaseInsensitive) == 0;
}

void refuseSheet(const QString& wanted, const QStringList& names)
{
    if (names.isEmpty())
        throw SheetError("the file holds no sheet");
    throw SheetError(QStringLiteral("no sheet is named \"%1\"; the sheets are \"%2\"")
                         .arg(wanted, names.join(QStringLiteral("\", \"")))
                         .toStdString());
}

void SheetGrid::startRow(qint64 number)
{
    if (number <= m_row)
        throw SheetError(QStringLiteral("row %1 comes after row %2").arg(number).arg(m_row).toStdString());
    m_row = number;
    m_fields.clear();
}

void SheetGrid::putCell(qint64 column, const QString& text, qint64 repeat)
{
    if (column < m_fields.size())
        throw SheetError(QStringLiteral("cell %1 comes after cell %2")
                             .arg(cellName(m_row, column), cellName(m_row, m_fields.size() - 1))
                             .toStdString());
    // Empty text stores nothing, so the row's size and the order check above do not move; its gap
    // is filled with empty fields only if a later cell of the row holds text.
    if (text.isEmpty() || repeat < 1)
        return;
    // The cell named is the last one the repeat covers, capped at the first column past the limit.
    if (m_row > maxRows || column + repeat > maxColumns)
        throw SheetError(QStringLiteral("cell %1 lies outside the %2 rows and %3 columns a sheet can have")
                             .arg(cellName(m_row, std::min(column + repeat, maxColumns + 1) - 1))
                             .arg(maxRows)
                             .arg(maxColumns)
                             .toStdString());
    while (m_fields.size() < column)
        m_fields.append(QString());
    for (qint64 k = 0; k < repeat; ++k)
        m_fields.append(text);
}

void SheetGrid::endRow(qint64 repeat)
{
    // A row of only empty cells is not stored, but its repeats still advance the row number, so a
    // later startRow must lie past all of them.
    if (m_fields.isEmpty()) {
        m_row += repeat - 1;
        return;
    }
    if (m_row + repeat - 1 > maxRows)
        throw SheetError(QStringLiteral("row %1 lies outside the %2 rows a sheet can have")
                             .arg(m_row + repeat - 1)
                             .arg(maxRows)
                             .toStdString());
    // Equal rows share their list until the last one is widened.
    Formats::TableLine row{int(m_row), m_fields};
    // Each repeat is stored as its own row with the next number: a row at 5 repeated 3 times gives
    // rows 5, 6 and 7.
    for (qint64 k = 0; k < repeat; ++k, ++row.number)
        store(row);
    m_row += repeat - 1;
    m_fields.clear();
}

void SheetGrid::store(const Formats::TableLine& row)
{
    m_width = std::max<qint64>(m_width, row.fields.size());
    // The count treats every stored row as padded to the widest so far, as take will make them.
    if (qint64(m_rows.size() + 1) * m_width > maxCells)
        throw SheetError(QStringLiteral("the sheet holds more than %1 cells up to row %2")
                             .arg(maxCells)
                             .arg(row.number)
                             .toStdString());
    m_rows.push_back(row);
}

SheetRows SheetGrid::take()
{
    for (Formats::TableLine& row : m_rows) {
        while (row.fields.size() < m_width)
            row.fields.append(QString());
    }
    m_width = 0;
    return std::move(m_rows);
}
