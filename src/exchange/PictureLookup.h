#pragma once

// The picture file that a card of another program names, found on disk for
// the import to copy.

#include "core/Result.h"

#include <QString>

namespace PictureLookup {

// The absolute path ("/" separators) of the file `reference` names: as it
// stands when absolute, else below `folder`. Fails, naming the reference,
// when no such file is there.
Result<QString> find(const QString& reference, const QString& folder);

}
