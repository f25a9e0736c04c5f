/*
 * Loads a card's picture for printing, and scales a picture's size into the space it may take.
 */
#include "print/CardImages.h"

#include "core/Platform.h"

#include <QImageReader>

namespace Print {

QImage cardImage(const Card& card, int cardNumber, const QString& deckFile, QStringList& notes)
{
    const QString& stored = card[CardField::PicturePath];
    if (stored.isEmpty())
        return {};
    // The stored path is resolved against the deck file for the running platform; a failed read
    // gives a null image and a note with the native form of the path and the reader's own error.
    const QString path = Platform::resolvePicturePath(stored, deckFile, Platform::current());
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        notes << QStringLiteral("card %1: picture %2 printed without: %3")
                     .arg(cardNumber)
                     .arg(Platform::nativePath(path, Platform::current()), reader.errorString());
    }
    return image;
}

QSizeF fitted(const QSizeF& size, const QSizeF& room)
{
    // An empty size or room gives an empty size; otherwise proportions are kept, so 400×200 fitted
    // into 100×100 gives 100×50.
    if (size.isEmpty() || room.isEmpty())
        return {};
    return size.scaled(room, Qt::KeepAspectRatio);
}

}
