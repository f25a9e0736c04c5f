/*
 * Turns a deck into a PDF in the chosen layout and returns the notes the layouts collect about
 * pictures left out and text cut short. The sheet is opened first and titled with the deck file's
 * name without its last suffix. One Job then carries deck, options, sheet and notes to the layout
 * function, and the sheet is finished last. Any failure returns before finish, so OUT is not
 * replaced.
 */
#include "print/PrintDeck.h"

#include "print/PrintJob.h"
#include "print/WorstCards.h"

#include <QFileInfo>

namespace Print {

namespace {

QString headingFor(const QString& deckName, const Options& options, std::size_t cards)
{
    if (options.layout == Layout::Worksheet) {
        // One card reads as "card", more as a count, as in "the 20 cards".
        return QStringLiteral("%1: worksheet of the %2 known worst")
            .arg(deckName)
            .arg(cards == 1 ? QStringLiteral("card") : QStringLiteral("%1 cards").arg(cards));
    }
    return QStringLiteral("%1: exam").arg(deckName);
}

}

Result<QStringList> printDeck(const Deck& deck, const QString& deckFile, const QString& outFile, const Options& options)
{
    if (deck.empty())
        return Failure(QStringLiteral("the deck holds no cards"));
    const QString deckName = QFileInfo(deckFile).completeBaseName();
    PdfSheet sheet(outFile, options.paper);
    if (Result<void> begun = sheet.begin(deckName); !begun)
        return Failure(begun.reason(), outFile);

    QStringList notes;
    Job job{deck, deckFile, options, sheet, notes};
    switch (options.layout) {
    case Layout::Cards: printCardGrid(job); break;
    case Layout::List: printCardTable(job); break;
    case Layout::Exam: {
        // Exam asks every card, in deck order.
        std::vector<std::size_t> all(deck.size());
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i] = i;
        printQuestionSheet(job, all, headingFor(deckName, options, all.size()));
        break;
    }
    case Layout::Worksheet: {
        // Worksheet asks only the cards worstCards picks, up to options.worst of them.
        const std::vector<std::size_t> worst = worstCards(deck, std::size_t(options.worst));
        printQuestionSheet(job, worst, headingFor(deckName, options, worst.size()));
        break;
    }
    }
    if (Result<void> finished = sheet.finish(); !finished)
        return Failure(finished.reason(), outFile);
    return notes;
}

}
