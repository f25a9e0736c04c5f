#include "storage/DeckFile.h"

#include "core/FileRead.h"
#include "core/FileWrite.h"
#include "objectstream/ObjectStream.h"

namespace DeckFile {

Result<Deck> read(const QString& path)
{
    const Result<QByteArray> bytes = readFileWhole(path);
    if (!bytes)
        return Failure{QStringLiteral("cannot be read: ") + bytes.reason()};
    Deck deck;
    QString error;
    if (!objectstream::readDeck(bytes.value(), deck, error))
        return Failure{QStringLiteral("is not a flashcards file: ") + error};
    return deck;
}

Result<void> write(const QString& path, const Deck& deck)
{
    return writeFileWhole(path, [&deck] { return objectstream::writeDeck(deck); });
}

}
