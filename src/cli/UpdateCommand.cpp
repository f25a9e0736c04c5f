#include "cli/Command.h"
#include "cli/DeckIo.h"
#include "cli/DocumentPlace.h"
#include "cli/Failure.h"
#include "cli/Output.h"
#include "cli/PictureFolderGuard.h"
#include "cli/UpdatePlan.h"
#include "exchange/CardMatching.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

namespace cli {

namespace {

const QCommandLineOption dryRun(QStringLiteral("dry-run"), QStringLiteral("Says what would change and writes nothing."));
const QCommandLineOption match(QStringLiteral("match"),
    QStringLiteral("Which rows keep the counts of an old card: edited (the same card after a typo, a rewording, a "
                   "change of case or punctuation, or a move) or exact (the same question and answer only)."),
    QStringLiteral("rule"), QStringLiteral("edited"));

void declare(QCommandLineParser& parser)
{
    parser.addOption(dryRun);
    parser.addOption(match);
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
    CardMatching::Mode mode = CardMatching::Mode::Edited;
    if (parser.value(match) == QLatin1String("exact"))
        mode = CardMatching::Mode::Exact;
    else if (parser.value(match) != QLatin1String("edited"))
        throw UsageError{QStringLiteral("unknown rule \"%1\"").arg(parser.value(match))};
    const Deck old = readDeck(deckFile);

    Deck fresh;
    CardMatching::Pairing pairing;
    if (parser.isSet(dryRun)) {
        // The pictures go to a scratch folder that goes with them.
        QTemporaryDir scratch;
        if (!scratch.isValid())
            throw Failure{scratch.path(), QStringLiteral("cannot make a scratch folder: ") + scratch.errorString()};
        fresh = readDocument(document, scratch.filePath(QStringLiteral("pictures")));
        pairing = CardMatching::match(old, fresh, mode);
    } else {
        const QString pictureFolder = pictureFolderOf(deckFile);
        PictureFolderGuard pictures(pictureFolder);
        fresh = readDocument(document, pictureFolder);
        pairing = CardMatching::match(old, fresh, mode);
        CardMatching::keepCounts(old, fresh, pairing);
        writeDeck(deckFile, fresh);
        pictures.commit();
    }

    const auto kept = std::count_if(pairing.taken.begin(), pairing.taken.end(), [](bool taken) { return taken; });
    Output out;
    writePlan(old, fresh, pairing, out);
    out.put(QStringLiteral("%1: kept %2, added %3, dropped %4\n")
                .arg(deckFile)
                .arg(kept)
                .arg(qint64(fresh.size()) - kept)
                .arg(qint64(old.size()) - kept));
    out.flush();
}

}

const Command updateCommand{"update", "[--dry-run] [--match edited|exact] DECK DOCUMENT.docx",
    "Writes DECK anew from the edited document; a card that is still the same card keeps its counts, and each edit, "
    "new card and card that goes is listed.",
    {{"DECK", "The deck file to bring up to date."}, {"DOCUMENT.docx", "The edited document."}}, declare, run};

}
