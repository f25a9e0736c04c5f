#pragma once

#include "core/Card.h"

#include <cstddef>
#include <vector>

namespace My {

// What card selection and the score line need of a deck, kept card by card
// as its counts change: every card's right ratio and whether it was ever
// answered. A drill step then reads one array of numbers instead of parsing
// every count text of the deck.
class CardPool {
public:
    CardPool() = default;
    explicit CardPool(const Deck& deck);

    // Reads the counts of the card at `index` again, after they changed.
    void recount(std::size_t index, const Card& card);

    std::size_t size() const { return m_ratios.size(); }
    // Cards whose right + wrong is above 0.
    std::size_t shown() const { return m_shown; }
    // Right ratios, indexed like the deck.
    const std::vector<double>& ratios() const { return m_ratios; }

private:
    std::vector<double> m_ratios;
    std::vector<bool> m_answered;
    std::size_t m_shown = 0;
};

}
