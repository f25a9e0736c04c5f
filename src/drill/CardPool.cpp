/*
 * Fills every card's ratio and answered flag in one walk over the deck, then refreshes single
 * cards on demand, keeping m_shown equal to the number of set answered flags.
 */
#include "drill/CardPool.h"

#include "drill/CardScore.h"
#include "drill/DeckCounts.h"

namespace My {

CardPool::CardPool(const Deck& deck)
{
    m_ratios.reserve(deck.size());
    m_answered.reserve(deck.size());
    forEachCount(deck, [&](std::size_t, qint64 right, qint64 wrong) {
        m_ratios.push_back(rightRatio(right, wrong));
        m_answered.push_back(answered(right, wrong));
        m_shown += m_answered.back();
    });
}

void CardPool::recount(std::size_t index, const Card& card)
{
    const qint64 right = countOrZero(card[CardField::RightCount]);
    const qint64 wrong = countOrZero(card[CardField::WrongCount]);
    m_ratios[index] = rightRatio(right, wrong);
    // The card's old flag comes out of the total before its new one goes in, so the total holds
    // whether or not the flag flips.
    m_shown -= m_answered[index];
    m_answered[index] = answered(right, wrong);
    m_shown += m_answered[index];
}

}
