#pragma once

#include "core/Card.h"

namespace cli {

class Output;

// The deck as a JSON array with one object per card and line, its fields
// named as the columns, every text exactly as stored.
void writeJson(const Deck& deck, Output& out);

}
