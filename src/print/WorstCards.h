#pragma once

#include "core/Card.h"

#include <cstddef>
#include <vector>

namespace Print {

// The indices of the `count` cards known worst, worst first: the lowest share
// of right answers as the drill reads it (0 for a card never answered), ties
// in deck order.
std::vector<std::size_t> worstCards(const Deck& deck, std::size_t count);

}
