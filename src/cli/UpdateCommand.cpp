#include "cli/Command.h"
#include "cli/DeckIo.h"
#include "cli/DocumentPlace.h"
#include "cli/Failure.h"
#include "cli/KeepScores.h"
#include "cli/Output.h"
#include "core/Platform.h"
#include "create/core/DocumentCards.h"

#include <QTemporaryDir>

namespace cli {

namespace {

const QCommandLineOption dryRun(QStringLiteral("dry-run"), QStringLiteral("Says what would change and writes nothing."));

void declare(QCommandLineParser& parser)
{
    parser.addOption(dryRun);
}

void run(const QCommandLineParser& parser)
{
    const QStringList arguments = positionals(parser, 2);
    const QString& deckFile = arguments.at(0);
    const QString document = documentPlace(arguments.at(1)).document;

    ScoresKept counts;
    if (parser.isSet(dryRun)) {
        // The pictures go to a scratch folder that goes with them; the
        // cards name them in the deck's own folder all the same.
        QTemporaryDir scratch;
        if (!scratch.isValid())
            throw Failure{scratch.path(), QStringLiteral("cannot make a scratch folder: ") + scratch.errorString()};
        const Deck old = readDeck(deckFile);
        Result<Deck> fresh = DocumentCards::read(document, DeckReplacement::pictureFolderOf(deckFile),
            Platform::current(), {}, scratch.filePath(QStringLiteral("pictures")));
        if (!fresh)
            throw Failure{document, fresh.reason()};
        counts = keepScores(old, fresh.value());
    } else {
        // The old deck is read as its one writer, so that the counts kept
        // are the ones the deck holds when it is replaced.
        const std::unique_ptr<DeckReplacement> replacement = becomeWriter(deckFile, DeckReplacement::Pictures::Replaced);
        const Deck old = readDeck(deckFile);
        Deck fresh = readDocument(document, *replacement);
        counts = keepScores(old, fresh);
        commitDeck(*replacement, fresh);
    }

    Output out;
    out.put(QStringLiteral("%1: kept %2, added %3, dropped %4\n")
                .arg(deckFile)
                .arg(counts.kept)
                .arg(counts.added)
                .arg(counts.dropped));
    out.flush();
}

}

const Command updateCommand{"update", "[--dry-run] DECK DOCUMENT.docx",
    "Writes DECK anew from the edited document; a card whose question and answer are unchanged keeps its counts.",
    {{"DECK", "The deck file to bring up to date."}, {"DOCUMENT.docx", "The edited document."}}, declare, run};

}
