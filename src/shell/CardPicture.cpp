/*
 * Loads a card's picture from its stored path, resolved for this platform, then scales it to a
 * height.
 */
#include "shell/CardPicture.h"

#include "core/Platform.h"

namespace CardPicture {

QPixmap load(const QString& storedPath, const QString& deckFile, int height)
{
    const QPixmap picture(Platform::resolvePicturePath(storedPath, deckFile, Platform::current()));
    return picture.isNull() ? picture : picture.scaledToHeight(height);
}

}
