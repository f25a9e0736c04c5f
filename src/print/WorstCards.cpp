/*
 * Ranks the deck's cards by their share of right answers, lowest first, and keeps the first
 * `count` indices. A stable sort leaves equal shares in deck order.
 */
#include "print/WorstCards.h"

#include "drill/CardSelection.h"
#include "drill/DeckCounts.h"

#include <algorithm>

namespace Print {

std::vector<std::size_t> worstCards(const Deck& deck, std::size_t count)
{
    std::vector<double> ratios(deck.size());
    My::forEachCount(
        deck, [&](std::size_t index, qint64 right, qint64 wrong) { ratios[index] = My::rightRatio(right, wrong); });
    std::vector<std::size_t> order(deck.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return ratios[a] < ratios[b]; });
    // A count above the deck size keeps every card.
    order.resize(std::min(count, order.size()));
    return order;
}

}
