#pragma once

#include "core/Card.h"

#include <QImage>
#include <QStringList>

namespace Print {

// A card's picture for printing, found as the drill finds it. A card without
// one gives a null image; a picture that cannot be read gives a null image
// and a note naming the card and the file, as it prints without it.
QImage cardImage(const Card& card, int cardNumber, const QString& deckFile, QStringList& notes);

// `size` made as large as fits in `room`, keeping its proportions; never
// larger than `room`.
QSizeF fitted(const QSizeF& size, const QSizeF& room);

}
