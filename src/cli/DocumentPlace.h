#pragma once

#include "core/Card.h"
#include "storage/DeckReplacement.h"

#include <QString>

namespace cli {

// Where Create puts what it makes of a document: the deck file beside it and
// the picture folder below that.
struct DocumentPlace {
    QString document; // absolute, with "/" separators
    QString deckFile;
    QString pictureFolder;
};

// The place of the document at `path` as given on the command line. Throws
// CommandFailure when there is no such file or it is a folder, and for a document
// directly under the root, which Create refuses too.
DocumentPlace documentPlace(const QString& path);

// The cards of the document, read as Create reads them, with the pictures
// written into the replacement's staging folder under the names they will
// have in the deck's picture folder; progress shows on a terminal. Throws
// CommandFailure naming the document, or the picture that could not be written,
// and the reason, also when it makes no card.
Deck readDocument(const QString& document, const DeckReplacement& replacement);

}
