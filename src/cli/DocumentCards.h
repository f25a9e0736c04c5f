#pragma once

#include "deck/Card.h"

#include <QString>

namespace cli {

// Where Create puts what it makes of a document: the deck file beside it and
// the picture folder below that.
struct DocumentPlace {
    QString document;      // absolute, with "/" separators
    QString deckFile;
    QString pictureFolder;
};

// The place of the document at `path` as given on the command line. Throws
// Failure for a path without a folder to put the deck in.
DocumentPlace documentPlace(const QString& path);

// The cards of the document, read as Create reads them, with the pictures
// rebuilt in `pictureFolder`; progress shown on a terminal. Throws Failure
// naming the document and the reason.
Deck documentCards(const QString& document, const QString& pictureFolder);

}
