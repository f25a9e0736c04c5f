#pragma once

#include "core/Card.h"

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
// Failure when there is no such file or it is a folder, and for a document
// directly under the root, which Create refuses too.
DocumentPlace documentPlace(const QString& path);

// The cards of the document, read as Create reads them, with the pictures
// rebuilt in `pictureFolder`; progress shows on a terminal. Throws Failure
// naming the document and the reason, also when it makes no card.
Deck readDocument(const QString& document, const QString& pictureFolder);

}
