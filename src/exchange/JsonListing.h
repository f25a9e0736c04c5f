#pragma once

#include "core/Card.h"
#include "exchange/ByteSink.h"

namespace Formats {

// The deck as a JSON array with one object per card and line, its fields
// named as the columns, every text exactly as stored.
void writeJson(const Deck& deck, ByteSink& out);

}
