#pragma once

#include "core/Card.h"
#include "core/CountValue.h"
#include "core/Prefetch.h"

#include <cstddef>

namespace My {

// Calls visit(index, right, wrong) for every card in deck order, each count
// read by CountValue (0 when it is no count). Every drill step walks a deck
// of up to 100,000 cards like this more than once, and the walk waits on
// memory rather than computing: each count text sits in a heap block of its
// own. So the blocks of the cards a little further on are asked for ahead.
template <typename Visit> void forEachCount(const Deck& deck, Visit visit)
{
    constexpr size_t ahead = 16;
    const auto requestAhead = [](const QString& text) {
        // data_ptr() only hands out the block's address; nothing is changed.
        prefetch(const_cast<QString&>(text).data_ptr());
    };
    for (size_t i = 0; i < deck.size(); ++i) {
        if (i + ahead < deck.size()) {
            requestAhead(deck[i + ahead][CardField::RightCount]);
            requestAhead(deck[i + ahead][CardField::WrongCount]);
        }
        visit(i, countOrZero(deck[i][CardField::RightCount]), countOrZero(deck[i][CardField::WrongCount]));
    }
}

}
