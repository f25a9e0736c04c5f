/*
 * Turns the rows a spreadsheet reader gave into a deck: a failed read passes its reason on, each
 * row goes through RowCards, and relative pictures are resolved against the spreadsheet's path. A
 * TableError from RowCards is reported by cell or row name instead of line.
 */
#include "exchange/SheetCards.h"

#include "exchange/RowCards.h"
#include "exchange/SheetGrid.h"
#include "exchange/TableRead.h"

namespace Formats {

namespace {

// Where a row cannot be a card, in the sheet's own terms: "cell C3: …".
Failure failureInSheet(const TableError& error)
{
    if (error.line <= 0)
        return Failure(error.reason);
    const QString where = error.column > 0 ? QStringLiteral("cell ") + cellName(error.line, error.column - 1)
                                           : QStringLiteral("row %1").arg(error.line);
    return Failure(where + QStringLiteral(": ") + error.reason);
}

}

Result<Deck> sheetCards(const Result<SheetRows>& rows, const QString& path, const ReadOptions& options)
{
    if (!rows)
        return Failure(rows.reason());
    try {
        RowCards cards(options);
        for (const TableLine& row : rows.value())
            cards.add(row);
        Deck deck = cards.take();
        resolvePictures(deck, path, options);
        return deck;
    } catch (const TableError& error) {
        return failureInSheet(error);
    }
}

}
