/*
 * Prints a question sheet: a bold heading, then each chosen card's question numbered in list
 * order, its picture if it has one, and ruled lines for a written answer. Each card is measured as
 * a whole block before it is drawn, so a block that does not fit the rest of the page moves to a
 * new one. A question taller than a fresh page is cut to fit, and this is reported in the notes.
 */
#include "print/CardImages.h"
#include "print/PrintJob.h"
#include "print/TextBox.h"

#include <QPen>

namespace Print {

namespace {

constexpr qreal headingPoints = 14;
constexpr qreal textPoints = 11;
constexpr qreal pictureHeightPoints = 100;
constexpr int answerLines = 2;
constexpr qreal answerLinePoints = 24;

}

void printQuestionSheet(Job& job, const std::vector<std::size_t>& cards, const QString& heading)
{
    PdfSheet& sheet = job.sheet;
    QPainter& painter = sheet.painter();
    const qreal left = sheet.margin();
    const qreal bodyWidth = sheet.pageWidth() - 2 * sheet.margin();
    const qreal numberWidth = sheet.pt(28);
    const qreal textLeft = left + numberWidth;
    const qreal textWidth = bodyWidth - numberWidth;
    const qreal bottom = sheet.pageHeight() - sheet.margin();
    const qreal pageRoom = bottom - sheet.margin();
    const qreal gap = sheet.pt(6);

    TextBox title(heading, headingPoints, bodyWidth, Qt::AlignLeft, sheet.device());
    title.setBold(true);
    title.draw(painter, {left, sheet.margin()}, pageRoom);
    qreal y = sheet.margin() + title.height() + 3 * gap;

    QPen linePen(Qt::gray);
    linePen.setWidthF(sheet.pt(0.5));
    int shown = 0;
    for (const std::size_t index : cards) {
        const Card& card = job.deck[index];
        // The label counts from 1 in sheet order, while notes name the deck position: the third
        // card shown, at index 41, is labelled "3." but reported as card 42.
        const int number = ++shown;
        TextBox question(card[CardField::Question], textPoints, textWidth, Qt::AlignLeft, sheet.device());
        const QImage image = cardImage(card, int(index) + 1, job.deckFile, job.notes);
        const QSizeF pictureSize
            = image.isNull() ? QSizeF() : fitted(image.size(), {textWidth, sheet.pt(pictureHeightPoints)});
        const qreal lines = answerLines * sheet.pt(answerLinePoints);
        const qreal pictureBlock = image.isNull() ? 0 : pictureSize.height() + gap;
        const qreal block = question.height() + pictureBlock + lines + 2 * gap;
        // The y > margin test leaves a block taller than a whole page on the page where it starts,
        // instead of opening empty pages for it.
        if (y + block > bottom && y > sheet.margin()) {
            sheet.newPage();
            y = sheet.margin();
        }
        // This is the room a question may take on a fresh page once its picture, lines and gaps
        // are set aside. The question is clipped to it, and y advances by no more than that.
        const qreal questionRoom = pageRoom - pictureBlock - lines - 2 * gap;
        if (question.height() > questionRoom)
            job.notes
                << QStringLiteral("card %1: its question is too long for one page and is cut short").arg(index + 1);

        TextBox label(QStringLiteral("%1.").arg(number), textPoints, numberWidth, Qt::AlignLeft, sheet.device());
        label.setBold(true);
        label.draw(painter, {left, y}, pageRoom);
        question.draw(painter, {textLeft, y}, questionRoom);
        y += std::min(question.height(), questionRoom) + gap;
        if (!image.isNull()) {
            painter.drawImage(QRectF({textLeft, y}, pictureSize), image);
            y += pictureBlock;
        }
        painter.setPen(linePen);
        for (int line = 0; line < answerLines; ++line) {
            y += sheet.pt(answerLinePoints);
            painter.drawLine(QPointF(textLeft, y), QPointF(left + bodyWidth, y));
        }
        painter.setPen(Qt::black);
        y += gap;
    }
}

}
