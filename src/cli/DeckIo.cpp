/*
 * Wraps DeckFile reading and DeckReplacement writing for the commands. Each failed Result becomes
 * a CommandFailure naming the file and reason. A write failure names the file that could not be
 * written, with "cannot be written: " before the reason.
 */
#include "cli/DeckIo.h"

#include "cli/CommandFailure.h"
#include "storage/DeckFile.h"

namespace cli {

namespace {

const QString unwritable = QStringLiteral("cannot be written: ");

}

Deck readDeck(const QString& path)
{
    Result<Deck> read = DeckFile::read(path);
    if (!read)
        throw CommandFailure{path, read.reason()};
    return std::move(read.value());
}

std::unique_ptr<DeckReplacement> becomeWriter(const QString& path, DeckReplacement::Pictures pictures)
{
    Result<std::unique_ptr<DeckReplacement>> replacement
        = DeckReplacement::begin(path, pictures, DeckReplacement::commandWaitMs);
    if (!replacement)
        throw CommandFailure{replacement.unwritable(), unwritable + replacement.reason()};
    return std::move(replacement.value());
}

void commitDeck(DeckReplacement& replacement, const Deck& deck)
{
    const Result<void> committed = replacement.commit(deck);
    if (!committed)
        throw CommandFailure{committed.unwritable(), unwritable + committed.reason()};
}

void writeDeck(const QString& path, const Deck& deck)
{
    // The replacement from becomeWriter lives until the end of this statement, so the command
    // stays the deck's one writer through the commit.
    commitDeck(*becomeWriter(path, DeckReplacement::Pictures::Kept), deck);
}

}
