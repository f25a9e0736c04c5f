/*
 * Prints a deck as a table with one row per card: number, question, answer, the two counts and a
 * picture thumbnail. tableFor computes the column edges once per run. layRow builds a row's text
 * boxes and picture size so that its height is known before anything is drawn, and drawRow paints
 * it, cut to the room it is given. printCardTable walks the deck, starts a new page when a row
 * does not fit below the previous one, and repeats the header row at the top of every page.
 */
#include "print/CardImages.h"
#include "print/PrintJob.h"
#include "print/TextBox.h"

#include <QPen>

#include <array>
#include <memory>

namespace Print {

namespace {

constexpr qreal textPoints = 9;
// Thumbnails are at most 40 pt tall and as wide as the Picture column allows after padding.
constexpr qreal thumbnailPoints = 40;

// The enum's order is the left-to-right order of the columns and indexes every per-column array;
// Columns is their count.
enum Column { Number, Question, Answer, Right, Wrong, Picture, Columns };

struct Table {
    std::array<qreal, Columns> left{};
    std::array<qreal, Columns> width{};
    qreal pad = 0;
};

Table tableFor(const PdfSheet& sheet)
{
    Table table;
    table.pad = sheet.pt(3);
    const qreal body = sheet.pageWidth() - 2 * sheet.margin();
    table.width[Number] = sheet.pt(30);
    table.width[Right] = table.width[Wrong] = sheet.pt(44);
    table.width[Picture] = sheet.pt(54);
    // Four columns have fixed widths, 172 pt in all; Question and Answer split the rest of the
    // body width equally.
    const qreal fixed = table.width[Number] + table.width[Right] + table.width[Wrong] + table.width[Picture];
    table.width[Question] = table.width[Answer] = (body - fixed) / 2;
    qreal x = sheet.margin();
    for (int column = 0; column < Columns; ++column) {
        table.left[column] = x;
        x += table.width[column];
    }
    return table;
}

using RowTexts = std::array<QString, Columns>;

struct Row {
    std::array<std::unique_ptr<TextBox>, Columns> boxes;
    QImage image;
    QSizeF imageSize;
    qreal height = 0;
};

Row layRow(PdfSheet& sheet, const Table& table, const RowTexts& texts, const QImage& image, bool header)
{
    Row row;
    qreal tallest = 0;
    for (int column = 0; column < Columns; ++column) {
        // An empty text gets no box, so it adds no height and draws nothing; card rows leave the
        // Picture column's text empty, so only the image is drawn there.
        if (texts[column].isEmpty())
            continue;
        const Qt::Alignment alignment = column == Question || column == Answer ? Qt::AlignLeft : Qt::AlignHCenter;
        row.boxes[column] = std::make_unique<TextBox>(
            texts[column], textPoints, table.width[column] - 2 * table.pad, alignment, sheet.device());
        row.boxes[column]->setBold(header);
        tallest = std::max(tallest, row.boxes[column]->height());
    }
    row.image = image;
    if (!image.isNull()) {
        row.imageSize = fitted(image.size(), {table.width[Picture] - 2 * table.pad, sheet.pt(thumbnailPoints)});
        tallest = std::max(tallest, row.imageSize.height());
    }
    // The row is as tall as its tallest box or thumbnail plus padding above and below: at 10
    // device units per point, a tallest box of 120 units gives 120 + 2 × 30 = 180.
    row.height = tallest + 2 * table.pad;
    return row;
}

void drawRow(PdfSheet& sheet, const Table& table, const Row& row, qreal top, qreal room, bool header)
{
    QPainter& painter = sheet.painter();
    // A row taller than its room is cut to the room: the text boxes get the smaller height, and
    // the frame and column lines stop there too.
    const qreal height = std::min(row.height, room);
    const QRectF whole(table.left[Number], top, sheet.pageWidth() - 2 * sheet.margin(), height);
    // The grey fill comes first so that the header's text is painted over it.
    if (header)
        painter.fillRect(whole, QColor(225, 225, 225));
    for (int column = 0; column < Columns; ++column) {
        if (row.boxes[column])
            row.boxes[column]->draw(painter, {table.left[column] + table.pad, top + table.pad}, height - 2 * table.pad);
    }
    if (!row.image.isNull())
        painter.drawImage(QRectF({table.left[Picture] + table.pad, top + table.pad}, row.imageSize), row.image);
    QPen pen(Qt::darkGray);
    pen.setWidthF(sheet.pt(0.5));
    painter.setPen(pen);
    painter.drawRect(whole);
    for (int column = 1; column < Columns; ++column)
        painter.drawLine(QPointF(table.left[column], top), QPointF(table.left[column], top + height));
    painter.setPen(Qt::black);
}

}

void printCardTable(Job& job)
{
    PdfSheet& sheet = job.sheet;
    const Table table = tableFor(sheet);
    const Row header = layRow(sheet, table,
        {QStringLiteral("#"), QStringLiteral("Question"), QStringLiteral("Answer"), QStringLiteral("Right"),
            QStringLiteral("Wrong"), QStringLiteral("Picture")},
        QImage(), true);
    const qreal bottom = sheet.pageHeight() - sheet.margin();
    qreal y = sheet.margin();
    // Draws the header at the current y and moves y below it, both on the first page and after
    // every page break.
    const auto startPage = [&] {
        drawRow(sheet, table, header, y, header.height, true);
        y += header.height;
    };
    startPage();
    // The room below the header, measured once; every page has the same margin and header, so it
    // holds for each page and bounds the height of any drawn row.
    const qreal pageRoom = bottom - y;
    for (std::size_t i = 0; i < job.deck.size(); ++i) {
        const Card& card = job.deck[i];
        const int number = int(i) + 1;
        const Row row = layRow(sheet, table,
            {QString::number(number), card[CardField::Question], card[CardField::Answer], card[CardField::RightCount],
                card[CardField::WrongCount], QString()},
            cardImage(card, number, job.deckFile, job.notes), false);
        // A row that does not fit moves to a new page, unless nothing but the header is on this
        // page yet, since a fresh page would give it no more room.
        if (y + row.height > bottom && y > sheet.margin() + header.height) {
            sheet.newPage();
            y = sheet.margin();
            startPage();
        }
        if (row.height > pageRoom)
            job.notes << QStringLiteral("card %1: too long for one page of the list and cut short").arg(number);
        drawRow(sheet, table, row, y, pageRoom, false);
        // y advances by the height actually drawn, which a cut-short row limits to pageRoom.
        y += std::min(row.height, pageRoom);
    }
}

}
