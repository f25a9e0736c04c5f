/*
 * Implements the create command. The document's path gives the deck file and picture folder, and
 * the command becomes the deck's one writer with its pictures to be replaced. It reads the
 * document's cards with their pictures staged in the replacement, commits deck and pictures
 * together, and reports the deck's native path and card count.
 */
#include "cli/Command.h"
#include "cli/DeckIo.h"
#include "cli/DocumentPlace.h"
#include "cli/FormatChoice.h"
#include "cli/Output.h"
#include "core/Platform.h"

namespace cli {

namespace {

void run(const QCommandLineParser& parser)
{
    const DocumentPlace place = documentPlace(positionals(parser, 1).at(0));
    const std::unique_ptr<DeckReplacement> replacement
        = becomeWriter(place.deckFile, DeckReplacement::Pictures::Replaced);
    const Deck deck = readDocument(place.document, *replacement);
    commitDeck(*replacement, deck);

    Output out;
    out.put(QStringLiteral("%1: %2\n")
                .arg(Platform::nativePath(place.deckFile, Platform::current()), counted(qint64(deck.size()), "card")));
    out.flush();
}

}

const Command createCommand{"create", "DOCUMENT",
    "Makes the deck beside the document as the window's Create does, pictures and all; every count is \"0\".",
    {{"DOCUMENT", "The document whose tables hold the cards."}}, nullptr, run, documentsHelp};

}
