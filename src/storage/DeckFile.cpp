#include "storage/DeckFile.h"

#include "core/FileRead.h"
#include "objectstream/ObjectStream.h"
#include "storage/DeckReplacement.h"

#include <QFile>

#include <optional>

namespace DeckFile {

namespace {

Failure notADeck(const QString& reason)
{
    return Failure{QStringLiteral("is not a flashcards file: ") + reason};
}

// A deck file of the usual shape, read as it comes, without holding the
// whole file. Empty when it must be read whole instead: the file is unusual,
// or cannot be opened or read.
std::optional<Result<Deck>> readAsItComes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    Deck deck;
    QString error;
    switch (objectstream::readUsualDeck(file, deck, error)) {
    case objectstream::StreamedDeck::Read: return Result<Deck>(std::move(deck));
    case objectstream::StreamedDeck::Failed: return Result<Deck>(notADeck(error));
    case objectstream::StreamedDeck::Unusual: break;
    }
    return std::nullopt;
}

}

Result<Deck> read(const QString& path)
{
    DeckReplacement::finishInterrupted(path);
    if (std::optional<Result<Deck>> usual = readAsItComes(path))
        return std::move(*usual);
    // The whole reading gives the reason for any failure.
    const Result<QByteArray> bytes = readFileWhole(path);
    if (!bytes)
        return Failure{QStringLiteral("cannot be read: ") + bytes.reason()};
    Deck deck;
    QString error;
    if (!objectstream::readDeck(bytes.value(), deck, error))
        return notADeck(error);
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
