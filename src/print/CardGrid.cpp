/*
 * Prints a deck as cards to cut out, taking perPage cards at a time and giving each batch a front
 * page of questions with their pictures and then a back page of answers. gridFor fixes one Grid
 * for the whole run from the page size and perPage. cellAt turns a card's place on a page into its
 * cell, so the dashed outlines of drawCutLines and the contents of drawCell always use the same
 * rectangles. A back page mirrors the columns of its front.
 */
#include "print/CardImages.h"
#include "print/PrintJob.h"
#include "print/TextBox.h"

#include <QPen>

namespace Print {

namespace {

// The size each card's text starts at; drawCell lets it shrink no lower than smallestPoints.
constexpr qreal textPoints = 14;
constexpr qreal smallestPoints = 6;

struct Grid {
    int columns;
    int rows;
    qreal cellWidth;
    qreal cellHeight;
};

Grid gridFor(const PdfSheet& sheet, int perPage)
{
    // Up to 3 cards a page stack in one column, up to 10 in two, more in three, and rows round up:
    // 8 a page gives 2 columns of 4 rows, and 7 gives the same grid with one cell unused.
    const int columns = perPage <= 3 ? 1 : perPage <= 10 ? 2 : 3;
    const int rows = (perPage + columns - 1) / columns;
    return {columns, rows, (sheet.pageWidth() - 2 * sheet.margin()) / columns,
        (sheet.pageHeight() - 2 * sheet.margin()) / rows};
}

// The cell of the card at `place` on its page. On a back page the columns
// run the other way, so that with equal side margins each answer lands
// behind its question when the sheet is turned over its long edge.
QRectF cellAt(const PdfSheet& sheet, const Grid& grid, int place, bool back)
{
    // Places fill row by row: with 3 columns, place 5 is row 1, column 2 on the front and column 0
    // on the back.
    const int row = place / grid.columns;
    int column = place % grid.columns;
    if (back)
        column = grid.columns - 1 - column;
    return {sheet.margin() + column * grid.cellWidth, sheet.margin() + row * grid.cellHeight, grid.cellWidth,
        grid.cellHeight};
}

void drawCutLines(PdfSheet& sheet, const Grid& grid, int cards, bool back)
{
    QPainter& painter = sheet.painter();
    QPen pen(Qt::gray);
    pen.setStyle(Qt::DashLine);
    pen.setWidthF(sheet.pt(0.5));
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Only the cells in use are outlined, so a last, partly filled page shows as many boxes as it
    // has cards.
    for (int place = 0; place < cards; ++place)
        painter.drawRect(cellAt(sheet, grid, place, back));
    painter.setPen(Qt::black);
}

// A text, and above it a picture, centred in the cell together; the text
// shrinks to fit, and what cannot fit even at the smallest size is said.
void drawCell(Job& job, const QRectF& cell, const QString& text, const QImage& image, int cardNumber, const char* side)
{
    PdfSheet& sheet = job.sheet;
    // An 8 pt inset on every side keeps the contents off the cut line; the picture may take at
    // most half the inner height, and the 6 pt gap exists only when both picture and text are
    // present.
    const QRectF inner = cell.adjusted(sheet.pt(8), sheet.pt(8), -sheet.pt(8), -sheet.pt(8));
    const QSizeF pictureSize = image.isNull() ? QSizeF() : fitted(image.size(), {inner.width(), inner.height() / 2});
    const qreal gap = image.isNull() || text.isEmpty() ? 0 : sheet.pt(6);
    const qreal textRoom = inner.height() - pictureSize.height() - gap;

    TextBox box(text, textPoints, inner.width(), Qt::AlignHCenter, sheet.device());
    if (!box.shrinkToFit(textRoom, smallestPoints)) {
        job.notes << QStringLiteral("card %1: its %2 does not fit a card even at %3 pt and is cut short")
                         .arg(cardNumber)
                         .arg(QLatin1String(side))
                         .arg(smallestPoints);
    }
    // The text counts at most as tall as its room, and picture, gap and text are centred as one
    // block, with the height left over split equally above and below.
    const qreal textHeight = text.isEmpty() ? 0 : std::min(box.height(), textRoom);
    qreal top = inner.top() + (inner.height() - pictureSize.height() - gap - textHeight) / 2;
    if (!image.isNull()) {
        const QRectF target(
            inner.left() + (inner.width() - pictureSize.width()) / 2, top, pictureSize.width(), pictureSize.height());
        sheet.painter().drawImage(target, image);
        top += pictureSize.height() + gap;
    }
    if (!text.isEmpty())
        box.draw(sheet.painter(), {inner.left(), top}, textRoom);
}

}

void printCardGrid(Job& job)
{
    PdfSheet& sheet = job.sheet;
    const Grid grid = gridFor(sheet, job.options.perPage);
    const int perPage = job.options.perPage;
    const int total = int(job.deck.size());
    // Cards are numbered from 1: with 10 cards and 8 a page, the pages are front 1 to 8, back 1 to
    // 8, front 9 to 10, back 9 to 10.
    for (int first = 0; first < total; first += perPage) {
        const int cards = std::min(perPage, total - first);
        if (first > 0)
            sheet.newPage();
        drawCutLines(sheet, grid, cards, false);
        for (int place = 0; place < cards; ++place) {
            const Card& card = job.deck[std::size_t(first + place)];
            const QImage image = cardImage(card, first + place + 1, job.deckFile, job.notes);
            drawCell(job, cellAt(sheet, grid, place, false), card[CardField::Question], image, first + place + 1,
                "question");
        }
        // Each back page directly follows its own front, so the two can share one sheet; answers
        // are printed without pictures.
        sheet.newPage();
        drawCutLines(sheet, grid, cards, true);
        for (int place = 0; place < cards; ++place) {
            const Card& card = job.deck[std::size_t(first + place)];
            drawCell(
                job, cellAt(sheet, grid, place, true), card[CardField::Answer], QImage(), first + place + 1, "answer");
        }
    }
}

}
