/*
 * Registers a write-only JSON format whose writer passes writeJson to writeTable.
 */
#include "exchange/Format.h"
#include "exchange/JsonListing.h"
#include "exchange/TableWrite.h"

namespace Formats {

namespace {

Result<void> writeJsonCards(const Deck& deck, WriteTarget& target)
{
    return writeTable(deck, target, writeJson);
}

}

// Without extern, a namespace-scope const would have internal linkage.
extern const Format jsonFormat;
const Format jsonFormat{"json", {QStringLiteral("json")}, "a JSON array of one object per card (written only)", nullptr,
    nullptr, writeJsonCards};

}
