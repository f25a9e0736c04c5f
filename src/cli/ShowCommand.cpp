#include "cli/Command.h"
#include "cli/CommandFailure.h"
#include "cli/DeckIo.h"
#include "cli/FormatChoice.h"
#include "cli/Output.h"

namespace cli {

namespace {

const QCommandLineOption format({QStringLiteral("f"), QStringLiteral("format")},
    QStringLiteral("How to list the cards: text (a table to read), csv, tsv, json, or any format export writes."),
    QStringLiteral("format"), QStringLiteral("text"));

void declare(QCommandLineParser& parser)
{
    parser.addOption(format);
}

void run(const QCommandLineParser& parser)
{
    const QString deckFile = positionals(parser, 1).at(0);
    // show's text has always been the listing to read; the table's text is
    // the plain tab-separated form import reads.
    const QString name
        = parser.value(format) == QLatin1String("text") ? QStringLiteral("listing") : parser.value(format);
    const Formats::Format& chosen = chooseFormat(name, QString(), Formats::Need::Write);

    const Deck deck = readDeck(deckFile);
    Output out;
    // No media folder: every picture is listed as the deck stores it.
    Formats::WriteTarget target{out, deckFile, QString(), QString(), {}};
    const Result<void> written = chosen.write(deck, target);
    if (!written)
        throw CommandFailure{deckFile, written.reason()};
    out.flush();
}

}

const Command showCommand{"show", "[--format text|csv|tsv|quizlet|json] DECK",
    "Lists every card: a table to read, CSV (RFC 4180), TSV or JSON.", {{"DECK", "The deck file."}}, declare, run};

}
