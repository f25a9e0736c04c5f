#include "cli/DeckIo.h"

#include "cli/CommandFailure.h"
#include "storage/DeckFile.h"

namespace cli {

Deck readDeck(const QString& path)
{
    Result<Deck> read = DeckFile::read(path);
    if (!read)
        throw CommandFailure{path, read.reason()};
    return std::move(read.value());
}

void writeDeck(const QString& path, const Deck& deck)
{
    const Result<void> written = DeckFile::write(path, deck);
    if (!written)
        throw CommandFailure{path, QStringLiteral("cannot be written: ") + written.reason()};
}

}
