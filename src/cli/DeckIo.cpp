#include "cli/DeckIo.h"

#include "cli/Failure.h"
#include "deck/core/DeckFile.h"

namespace cli {

Deck readDeck(const QString& path)
{
    Deck deck;
    QString reason;
    switch (DeckFile::read(path, deck, reason)) {
    case DeckFile::ReadStatus::Ok:
        return deck;
    case DeckFile::ReadStatus::Unreadable:
        throw Failure{path, QStringLiteral("cannot be read: ") + reason};
    case DeckFile::ReadStatus::NotADeck:
        break;
    }
    throw Failure{path, QStringLiteral("is not a flashcards file: ") + reason};
}

void writeDeck(const QString& path, const Deck& deck)
{
    QString reason;
    if (!DeckFile::write(path, deck, reason))
        throw Failure{path, QStringLiteral("cannot be written: ") + reason};
}

}
