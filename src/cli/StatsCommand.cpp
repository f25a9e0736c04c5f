/*
 * Runs the stats command: one pass over the deck's counts sums the right and wrong totals and
 * gathers each answered card. A partial sort then ranks the ten worst, and the totals and those
 * cards are written to standard output.
 */
#include "cli/Command.h"
#include "cli/DeckIo.h"
#include "cli/Output.h"
#include "core/WideSum.h"
#include "drill/CardScore.h"
#include "drill/DeckCounts.h"
#include "drill/ScoreLine.h"
#include "exchange/TextListing.h"

#include <algorithm>

namespace cli {

namespace {

// The most cards listed as worst known; a deck with fewer answered cards lists them all.
constexpr std::size_t worstShown = 10;

// An answered card as it is ranked: its place in the deck, its two counts and its share of right
// answers.
struct Answered {
    std::size_t index;
    qint64 right;
    qint64 wrong;
    double ratio;
};

void run(const QCommandLineParser& parser)
{
    const QString deckFile = positionals(parser, 1).at(0);
    const Deck deck = readDeck(deckFile);

    qint64 rightTotal = 0;
    qint64 wrongTotal = 0;
    std::vector<Answered> answered;
    My::forEachCount(deck, [&](std::size_t index, qint64 right, qint64 wrong) {
        // Totals of a million counts may pass the 64-bit range.
        rightTotal = WideSum::saturatingAdd(rightTotal, right);
        wrongTotal = WideSum::saturatingAdd(wrongTotal, wrong);
        if (My::answered(right, wrong))
            answered.push_back({index, right, wrong, My::rightRatio(right, wrong)});
    });
    // Worst known: the lowest share of right answers; among equals, more
    // wrong answers, then deck order. A card never answered is not known.
    const std::size_t shown = std::min(worstShown, answered.size());
    // Only the first `shown` entries are put in order; the rest stay unordered, which is all the
    // listing needs.
    std::partial_sort(answered.begin(), answered.begin() + std::ptrdiff_t(shown), answered.end(),
        [](const Answered& a, const Answered& b) {
            if (a.ratio != b.ratio)
                return a.ratio < b.ratio;
            if (a.wrong != b.wrong)
                return a.wrong > b.wrong;
            return a.index < b.index;
        });

    Output out;
    out.put(QStringLiteral("cards: %1\nanswered: %2\nright: %3\nwrong: %4\nscore: %5\n")
                .arg(deck.size())
                .arg(answered.size())
                .arg(rightTotal)
                .arg(wrongTotal)
                .arg(My::scoreText(rightTotal, wrongTotal).trimmed()));
    out.put(QStringLiteral("worst known:\n"));
    for (std::size_t i = 0; i < shown; ++i) {
        const Answered& card = answered[i];
        // Cards are numbered from 1 in deck order, and the question is put on one line by
        // Formats::oneLine.
        out.put(QStringLiteral("  %1  score %2  right %3  wrong %4  %5\n")
                    .arg(card.index + 1)
                    .arg(My::scoreText(card.right, card.wrong).trimmed())
                    .arg(card.right)
                    .arg(card.wrong)
                    .arg(Formats::oneLine(deck[card.index][CardField::Question])));
    }
    out.flush();
}

}

const Command statsCommand{"stats", "DECK",
    "Cards, cards answered, right and wrong totals, the overall score and the ten cards known worst.",
    {{"DECK", "The deck file."}}, nullptr, run};

}
