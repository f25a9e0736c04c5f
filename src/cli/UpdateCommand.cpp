#include "cli/Command.h"
#include "cli/DeckIo.h"
#include "cli/DocumentPlace.h"
#include "cli/Failure.h"
#include "cli/KeepScores.h"
#include "cli/Output.h"
#include "cli/PictureFolderGuard.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace cli {

namespace {

const QCommandLineOption dryRun(QStringLiteral("dry-run"), QStringLiteral("Says what would change and writes nothing."));

void declare(QCommandLineParser& parser)
{
    parser.addOption(dryRun);
}

// The deck's own picture folder: Quillory_images/<deck name>.flashcards_images
// beside it, whatever the document is called.
QString pictureFolderOf(const QString& deckFile)
{
    const QFileInfo deck(QFileInfo(deckFile).absoluteFilePath());
    QString name = deck.fileName();
    if (name.endsWith(QLatin1String(".flashcards")))
        name.chop(int(qstrlen(".flashcards")));
    return deck.path() + QStringLiteral("/Quillory_images/") + name + QStringLiteral(".flashcards_images");
}

void run(const QCommandLineParser& parser)
{
    const QStringList arguments = positionals(parser, 2);
    const QString& deckFile = arguments.at(0);
    const QString document = documentPlace(arguments.at(1)).document;
    const Deck old = readDeck(deckFile);

    Deck fresh;
    ScoresKept counts;
    if (parser.isSet(dryRun)) {
        // The pictures go to a scratch folder that goes with them.
        QTemporaryDir scratch;
        if (!scratch.isValid())
            throw Failure{scratch.path(), QStringLiteral("cannot make a scratch folder: ") + scratch.errorString()};
        fresh = readDocument(document, scratch.filePath(QStringLiteral("pictures")));
        counts = keepScores(old, fresh);
    } else {
        const QString pictureFolder = pictureFolderOf(deckFile);
        PictureFolderGuard pictures(pictureFolder);
        fresh = readDocument(document, pictureFolder);
        counts = keepScores(old, fresh);
        writeDeck(deckFile, fresh);
        pictures.commit();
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
