/*
 * Carries right and wrong counts from an old deck to a new one by exact question and answer,
 * counting the cards kept, added and dropped.
 */
#include "cli/KeepScores.h"

#include <QHash>
#include <QPair>

#include <deque>

namespace cli {

ScoresKept keepScores(const Deck& old, Deck& fresh)
{
    using Pair = QPair<QString, QString>;
    // Each pair has a queue, so two old cards with the same pair go to the first two such fresh
    // cards in turn.
    QHash<Pair, std::deque<const Card*>> unmatched;
    for (const Card& card : old)
        unmatched[Pair(card[CardField::Question], card[CardField::Answer])].push_back(&card);

    ScoresKept result;
    for (Card& card : fresh) {
        const auto match = unmatched.find(Pair(card[CardField::Question], card[CardField::Answer]));
        if (match == unmatched.end() || match->empty()) {
            ++result.added;
            continue;
        }
        const Card& previous = *match->front();
        match->pop_front();
        card[CardField::RightCount] = previous[CardField::RightCount];
        card[CardField::WrongCount] = previous[CardField::WrongCount];
        ++result.kept;
    }
    result.dropped = int(old.size()) - result.kept;
    return result;
}

}
