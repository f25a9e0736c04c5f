#pragma once

#include "core/Card.h"
#include "core/Result.h"
#include "print/PrintOptions.h"

#include <QStringList>

namespace Print {

// Prints the deck read from `deckFile` as a PDF in place of `outFile`, which
// is replaced only by a complete PDF. Gives the notes for the user: pictures
// printed without, texts cut short. Needs a Qt Gui application object, but
// no display.
Result<QStringList> printDeck(
    const Deck& deck, const QString& deckFile, const QString& outFile, const Options& options);

}
