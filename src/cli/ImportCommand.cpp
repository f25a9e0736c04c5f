#include "cli/Command.h"
#include "cli/CommandFailure.h"
#include "cli/CsvTable.h"
#include "cli/DeckIo.h"
#include "cli/Output.h"
#include "cli/TableCards.h"
#include "cli/TableText.h"
#include "cli/TsvTable.h"

namespace cli {

namespace {

const QCommandLineOption format({QStringLiteral("f"), QStringLiteral("format")},
    QStringLiteral("csv or tsv; by default the table's name ends in .csv or .tsv."), QStringLiteral("format"));

void declare(QCommandLineParser& parser)
{
    parser.addOption(format);
}

QString formatOf(const QCommandLineParser& parser, const QString& table)
{
    QString chosen = parser.value(format);
    if (chosen.isEmpty()
        && (table.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)
            || table.endsWith(QLatin1String(".tsv"), Qt::CaseInsensitive)))
        chosen = table.right(3).toLower();
    if (chosen == QLatin1String("csv") || chosen == QLatin1String("tsv"))
        return chosen;
    if (chosen.isEmpty())
        throw UsageError{QStringLiteral("\"%1\" ends in neither .csv nor .tsv; give --format").arg(table)};
    throw UsageError{QStringLiteral("unknown format \"%1\"").arg(chosen)};
}

void run(const QCommandLineParser& parser)
{
    const QStringList arguments = positionals(parser, 2);
    const QString& table = arguments.at(0);
    const QString& deckFile = arguments.at(1);
    const QString chosen = formatOf(parser, table);

    // The table is read in pieces and each line made a card as it ends:
    // nothing is held but the cards and the line being read.
    TableCards cards;
    const auto add = [&cards](TableLine& line) { cards.add(line); };
    CsvReader csv(add);
    TsvReader tsv(add);
    const bool isCsv = chosen == QLatin1String("csv");
    try {
        readTableText(table, [&](QStringView text) { isCsv ? csv.feed(text) : tsv.feed(text); });
        isCsv ? csv.finish() : tsv.finish();
    } catch (const TableError& error) {
        throw CommandFailure{table, QStringLiteral("line %1: %2").arg(error.line).arg(error.reason)};
    }
    const Deck deck = cards.take();
    writeDeck(deckFile, deck);

    Output out;
    out.put(QStringLiteral("%1: %2\n").arg(deckFile, counted(qint64(deck.size()), "card")));
    out.flush();
}

}

const Command importCommand{"import", "[--format csv|tsv] TABLE DECK",
    "Writes DECK anew from a CSV or TSV table of 2 to 5 columns, as show writes it.",
    {{"TABLE", "The table, as show --format csv or tsv writes it."},
        {"DECK", "The deck file to write, replaced whole."}},
    declare, run};

}
