#pragma once

#include <QPixmap>
#include <QString>

namespace CardPicture {

// A card's picture, read from its file anew and scaled to `height` keeping its
// proportions, with the fast transformation. A stored path that was written on
// another system is found through the platform conventions; a file that is
// missing or unreadable gives an empty picture.
QPixmap load(const QString& storedPath, const QString& deckFile, int height);

}
