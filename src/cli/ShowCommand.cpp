#include "cli/Command.h"
#include "cli/CommandFailure.h"
#include "cli/CsvTable.h"
#include "cli/DeckIo.h"
#include "cli/JsonListing.h"
#include "cli/Output.h"
#include "cli/TextListing.h"
#include "cli/TsvTable.h"

namespace cli {

namespace {

const QCommandLineOption format({QStringLiteral("f"), QStringLiteral("format")},
    QStringLiteral("How to list the cards: text (a table to read), csv, tsv or json."), QStringLiteral("format"),
    QStringLiteral("text"));

void declare(QCommandLineParser& parser)
{
    parser.addOption(format);
}

void run(const QCommandLineParser& parser)
{
    const QString deckFile = positionals(parser, 1).at(0);
    const QString chosen = parser.value(format);
    void (*write)(const Deck&, Output&) = nullptr;
    if (chosen == QLatin1String("text"))
        write = writeText;
    else if (chosen == QLatin1String("csv"))
        write = writeCsv;
    else if (chosen == QLatin1String("tsv"))
        write = writeTsv;
    else if (chosen == QLatin1String("json"))
        write = writeJson;
    else
        throw UsageError{QStringLiteral("unknown format \"%1\"").arg(chosen)};

    const Deck deck = readDeck(deckFile);
    Output out;
    write(deck, out);
    out.flush();
}

}

const Command showCommand{"show", "[--format text|csv|tsv|json] DECK",
    "Lists every card: a table to read, CSV (RFC 4180), TSV or JSON.", {{"DECK", "The deck file."}}, declare, run};

}
