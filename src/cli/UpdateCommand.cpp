/*
 * Runs the update command: DECK's cards are paired with those of the edited document by
 * CardMatching, under the rule --match names. The plan of edits, additions and drops is then
 * printed with the totals. Without --dry-run, the deck is taken as its one writer, the counts of
 * paired cards are carried over and the fresh deck is committed. With --dry-run, nothing of DECK
 * is written.
 */
#include "cli/Command.h"
#include "cli/CommandFailure.h"
#include "cli/DeckIo.h"
#include "cli/DocumentPlace.h"
#include "cli/FormatChoice.h"
#include "cli/Output.h"
#include "cli/UpdatePlan.h"
#include "core/Platform.h"
#include "exchange/CardMatching.h"
#include "exchange/Formats.h"

#include <QTemporaryDir>

#include <algorithm>

namespace cli {

namespace {

const QCommandLineOption dryRun(
    QStringLiteral("dry-run"), QStringLiteral("Says what would change and writes nothing."));
const QCommandLineOption match(QStringLiteral("match"),
    QStringLiteral("Which rows keep the counts of an old card: edited (the same card after a typo, a rewording, a "
                   "change of case or punctuation, or a move) or exact (the same question and answer only)."),
    QStringLiteral("rule"), QStringLiteral("edited"));

void declare(QCommandLineParser& parser)
{
    parser.addOption(dryRun);
    parser.addOption(match);
}

void run(const QCommandLineParser& parser)
{
    const QStringList arguments = positionals(parser, 2);
    const QString& deckFile = arguments.at(0);
    const QString document = documentPlace(arguments.at(1)).document;
    CardMatching::Mode mode = CardMatching::Mode::Edited;
    // Only edited and exact are rules; anything else is a usage error, raised before any file is
    // read.
    if (parser.value(match) == QLatin1String("exact"))
        mode = CardMatching::Mode::Exact;
    else if (parser.value(match) != QLatin1String("edited"))
        throw UsageError{QStringLiteral("unknown rule \"%1\"").arg(parser.value(match))};

    Deck old;
    Deck fresh;
    CardMatching::Pairing pairing;
    if (parser.isSet(dryRun)) {
        // The pictures go to a scratch folder that goes with them; the
        // cards name them in the deck's own folder all the same.
        QTemporaryDir scratch;
        // A scratch folder that cannot be made stops the command first. The folder is removed,
        // pictures and all, when this block ends.
        if (!scratch.isValid())
            throw CommandFailure{
                scratch.path(), QStringLiteral("cannot make a scratch folder: ") + scratch.errorString()};
        old = readDeck(deckFile);
        Result<Deck> read = Formats::readDocument(document,
            {DeckReplacement::pictureFolderOf(deckFile), Platform::current(),
                scratch.filePath(QStringLiteral("pictures")), {}});
        if (!read)
            throw CommandFailure{document, read.reason()};
        fresh = std::move(read.value());
        // keepCounts is not called here, so the plan is drawn from the pairing alone.
        pairing = CardMatching::match(old, fresh, mode);
    } else {
        // The old deck is read as its one writer, so that the counts kept
        // are the ones the deck holds when it is replaced.
        const std::unique_ptr<DeckReplacement> replacement
            = becomeWriter(deckFile, DeckReplacement::Pictures::Replaced);
        old = readDeck(deckFile);
        fresh = readDocument(document, *replacement);
        pairing = CardMatching::match(old, fresh, mode);
        CardMatching::keepCounts(old, fresh, pairing);
        commitDeck(*replacement, fresh);
    }

    // Each taken entry is a kept card; the rest of the fresh deck counts as added and the rest of
    // the old deck as dropped. For example, 10 old cards, 12 fresh and 9 kept give added 3 and
    // dropped 1.
    const auto kept = std::count_if(pairing.taken.begin(), pairing.taken.end(), [](bool taken) { return taken; });
    Output out;
    // The plan is printed after the deck is committed, or, on a dry run, after nothing has been
    // written.
    writePlan(old, fresh, pairing, out);
    out.put(QStringLiteral("%1: kept %2, added %3, dropped %4\n")
                .arg(deckFile)
                .arg(kept)
                .arg(qint64(fresh.size()) - kept)
                .arg(qint64(old.size()) - kept));
    out.flush();
}

}

const Command updateCommand{"update", "[--dry-run] [--match edited|exact] DECK DOCUMENT",
    "Writes DECK anew from the edited document; a card that is still the same card keeps its counts, and each edit, "
    "new card and card that goes is listed.",
    {{"DECK", "The deck file to bring up to date."}, {"DOCUMENT", "The edited document."}}, declare, run,
    documentsHelp};

}
