#include "exchange/ExportPictures.h"
#include "exchange/Format.h"
#include "exchange/JsonListing.h"

namespace Formats {

namespace {

Result<void> writeJsonCards(const Deck& deck, WriteTarget& target)
{
    return writeWithPictures(deck, target, writeJson);
}

}

extern const Format jsonFormat;
const Format jsonFormat{"json", {QStringLiteral("json")},
    "a JSON array of one object per card, its fields named as the columns (written only)", nullptr, nullptr,
    writeJsonCards};

}
