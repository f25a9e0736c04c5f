#pragma once

#include "core/Card.h"

#include <cstddef>
#include <cstdint>

class QIODevice;

namespace objectstream::detail {

// Reads the usual shapes of a deck stream straight into `deck` (which must
// be empty). Returns false, with `deck` in any state, when the stream is
// malformed or merely unusual; the general reader then decides. What it
// accepts, it reads exactly as the general reader would.
bool readDeckFast(const char* data, std::size_t size, Deck& deck);

// The same reading, of the `size` bytes that `in` holds from where it
// stands, through a buffer of `bufferBytes` that is refilled as the reading
// goes (held larger only while one text needs more). It accepts and gives up
// on exactly what the other form does on those bytes, and gives up too when
// `in` fails or ends early.
bool readDeckFast(QIODevice& in, std::uint64_t size, Deck& deck, std::size_t bufferBytes);

// The buffer a deck file is read through.
constexpr std::size_t deckBufferBytes = std::size_t(1) << 20;

}
