#include "storage/DeckFile.h"

#include "core/FileRead.h"
#include "objectstream/ObjectStream.h"
#include "storage/DeckReplacement.h"

namespace DeckFile {

Result<Deck> read(const QString& path)
{
    DeckReplacement::finishInterrupted(path);
    const Result<QByteArray> bytes = readFileWhole(path);
    if (!bytes)
        return Failure{QStringLiteral("cannot be read: ") + bytes.reason()};
    Deck deck;
    QString error;
    if (!objectstream::readDeck(bytes.value(), deck, error))
        return Failure{QStringLiteral("is not a flashcards file: ") + error};
    return deck;
}

Result<void> write(const QString& path, const Deck& deck, int waitMs)
{
    Result<std::unique_ptr<DeckReplacement>> replacement
        = DeckReplacement::begin(path, DeckReplacement::Pictures::Kept, waitMs);
    if (!replacement)
        return Failure{replacement.reason(), path};
    return replacement.value()->commit(deck);
}

}
