#include "cli/Command.h"
#include "cli/DeckIo.h"
#include "cli/DocumentPlace.h"
#include "cli/Output.h"
#include "cli/PictureFolderGuard.h"
#include "core/Platform.h"

namespace cli {

namespace {

void run(const QCommandLineParser& parser)
{
    const DocumentPlace place = documentPlace(positionals(parser, 1).at(0));
    PictureFolderGuard pictures(place.pictureFolder);
    const Deck deck = readDocument(place.document, place.pictureFolder);
    writeDeck(place.deckFile, deck);
    pictures.commit();

    Output out;
    out.put(QStringLiteral("%1: %2\n").arg(Platform::nativePath(place.deckFile, Platform::current()), counted(qint64(deck.size()), "card")));
    out.flush();
}

}

const Command createCommand{"create", "DOCUMENT.docx",
    "Makes the deck beside the document as the window's Create does, pictures and all; every count is \"0\".",
    {{"DOCUMENT.docx", "The document whose tables hold the cards."}}, nullptr, run};

}
