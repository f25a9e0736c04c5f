#pragma once

// The pictures an import names, copied into the deck's picture folder as
// Create puts a document's pictures there, so the deck works from any folder
// and whatever becomes of the files it came from.

#include "core/Card.h"
#include "core/Platform.h"
#include "core/Result.h"

#include <QString>

namespace ImportPictures {

// Copies the picture file each card names (an absolute path, as a reader
// gives it) into `writtenTo` as imageN with the file's own suffix, the same
// file once however many cards name it, and makes each card name its copy
// in `pictureFolder`, in `style`'s path form. A picture that is not there
// or cannot be read fails naming it and the card; a copy that cannot be
// written fails naming the copy (unwritable()).
Result<void> copy(Deck& deck, const QString& pictureFolder, const QString& writtenTo, Platform::Style style);

}
