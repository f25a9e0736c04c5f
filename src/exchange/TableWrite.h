#pragma once

// Table files written from cards: the picture column names each picture as
// the deck stores it for a listing, or as copied beside the file for an
// export.

#include "core/Card.h"
#include "core/Result.h"
#include "exchange/ByteSink.h"
#include "exchange/Format.h"

namespace Formats {

// Writes the deck through `write`. Given a media folder, each picture is
// copied there first (PictureCopies) and the picture column names the copy
// by `WriteTarget::mediaReference`; a picture that cannot be copied fails
// naming the card, and nothing is written.
Result<void> writeTable(const Deck& deck, WriteTarget& target, void (*write)(const Deck&, ByteSink&));

}
