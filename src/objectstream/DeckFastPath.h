#pragma once

#include "core/Card.h"

#include <cstddef>

namespace objectstream::detail {

// Reads the usual shapes of a deck stream straight into `deck` (which must
// be empty). Returns false, with `deck` in any state, when the stream is
// malformed or merely unusual; the general reader then decides. What it
// accepts, it reads exactly as the general reader would.
bool readDeckFast(const char* data, std::size_t size, Deck& deck);

}
