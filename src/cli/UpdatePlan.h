#pragma once

#include "core/Card.h"
#include "exchange/CardMatching.h"

namespace cli {

class Output;

// What an update does to each card, for a person to check before it
// happens: every row paired despite an edit (the old texts → the new, and
// the rule that paired them), every new row, every card that goes with the
// counts it takes along, and how many cards stay as they were.
void writePlan(const Deck& old, const Deck& fresh, const CardMatching::Pairing& pairing, Output& out);

}
