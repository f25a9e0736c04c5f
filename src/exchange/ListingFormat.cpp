/*
 * Registers the listing format, written only and with no file suffix, whose writer passes the deck
 * to writeText and never fails.
 */
#include "exchange/Format.h"
#include "exchange/TextListing.h"

namespace Formats {

namespace {

Result<void> writeListing(const Deck& deck, WriteTarget& target)
{
    writeText(deck, target.out);
    return {};
}

}

extern const Format listingFormat;
const Format listingFormat{
    "listing", {}, "aligned columns to read, as show lists (written only)", nullptr, nullptr, writeListing};

}
