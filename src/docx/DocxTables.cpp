/*
 * Rebuilds the tables from the body's events in one pass, keeping the current row, cell text, grid
 * column, span and merge state, each reset by its own start event. At a cell's end, its text is
 * kept as the start of a vertical merge, replaced from that merge, or ends any merges in the
 * columns it covers. It is then appended to the row, and the column advances by the cell's span.
 */
#include "docx/DocxTables.h"

#include <QHash>

namespace docx {

QVector<Table> readTables(const Body& body)
{
    QVector<Table> tables;
    // Cleared at each table start, so a merge never reaches into the next table.
    QHash<qint64, QString> mergeStarts; // grid column -> text of the cell starting a merge there
    Row row;
    QString cellText;
    qint64 column = 0;
    int span = 1;
    int merge = NoMerge;
    bool firstParagraph = true;

    for (const Event& event : body.events) {
        switch (event.kind) {
        case EventKind::TableStart:
            tables.append(Table());
            mergeStarts.clear();
            break;
        case EventKind::RowStart:
            row.clear();
            // The row's first cell starts at the grid column carried by RowStart: with 2, it lands
            // in column 2.
            column = event.a;
            break;
        case EventKind::CellStart:
            cellText.clear();
            span = event.a;
            merge = event.b;
            firstParagraph = true;
            break;
        case EventKind::ParagraphStart:
            // Every paragraph after a cell's first adds a newline before its text.
            if (!firstParagraph)
                cellText += QLatin1Char('\n');
            firstParagraph = false;
            break;
        case EventKind::Text: cellText += QStringView(body.text).mid(event.a, event.b); break;
        case EventKind::CellEnd:
            if (merge == MergeStart) {
                mergeStarts.insert(column, cellText);
            } else if (merge == MergeContinue) {
                // A continuation with no merge started in its column keeps its own text.
                const auto start = mergeStarts.constFind(column);
                if (start != mergeStarts.constEnd())
                    cellText = *start;
            } else {
                // A plain cell ends every merge in the columns it covers.
                for (auto it = mergeStarts.begin(); it != mergeStarts.end();) {
                    // For example, a cell at column 1 with span 2 removes the merges in columns 1
                    // and 2.
                    if (it.key() >= column && it.key() < column + span)
                        it = mergeStarts.erase(it);
                    else
                        ++it;
                }
            }
            row.append(cellText);
            column += span;
            break;
        case EventKind::RowEnd:
            // A row ending before any TableStart is dropped.
            if (!tables.isEmpty())
                tables.last().append(row);
            break;
        default: break;
        }
    }
    return tables;
}

}
