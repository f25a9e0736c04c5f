#include "cli/Command.h"
#include "cli/CsvTable.h"
#include "cli/DeckIo.h"
#include "cli/Failure.h"
#include "cli/Output.h"
#include "cli/TableCards.h"
#include "cli/TsvTable.h"
#include "objectstream/Utf8.h"

#include <QFile>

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
    if (chosen.isEmpty() && (table.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)
                             || table.endsWith(QLatin1String(".tsv"), Qt::CaseInsensitive)))
        chosen = table.right(3).toLower();
    if (chosen == QLatin1String("csv") || chosen == QLatin1String("tsv"))
        return chosen;
    if (chosen.isEmpty())
        throw UsageError{QStringLiteral("\"%1\" ends in neither .csv nor .tsv; give --format").arg(table)};
    throw UsageError{QStringLiteral("unknown format \"%1\"").arg(chosen)};
}

// The table's text. Strict UTF-8, so that no character is silently replaced;
// a byte-order mark, which spreadsheets write, is dropped.
QString tableText(const QString& table)
{
    QFile file(table);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure{table, QStringLiteral("cannot be read: ") + file.errorString()};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Failure{table, QStringLiteral("cannot be read: ") + file.errorString()};

    QString text;
    if (!objectstream::detail::decodeUtf8(bytes.constData(), std::size_t(bytes.size()), text)) {
        // A line break never sits inside a UTF-8 sequence: each line can be
        // checked on its own to find the first that is wrong.
        const QList<QByteArray> lines = bytes.split('\n');
        int number = 1;
        QString scratch;
        while (number <= lines.size()
               && objectstream::detail::decodeUtf8(lines[number - 1].constData(), std::size_t(lines[number - 1].size()), scratch))
            ++number;
        throw Failure{table, QStringLiteral("line %1: not UTF-8 text").arg(number)};
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

void run(const QCommandLineParser& parser)
{
    const QStringList arguments = positionals(parser, 2);
    const QString& table = arguments.at(0);
    const QString& deckFile = arguments.at(1);
    const QString chosen = formatOf(parser, table);

    Deck deck;
    try {
        const QString text = tableText(table);
        deck = cardsOf(chosen == QLatin1String("csv") ? readCsv(text) : readTsv(text));
    } catch (const TableError& error) {
        throw Failure{table, QStringLiteral("line %1: %2").arg(error.line).arg(error.reason)};
    }
    writeDeck(deckFile, deck);

    Output out;
    out.put(QStringLiteral("%1: %2\n").arg(deckFile, counted(qint64(deck.size()), "card")));
    out.flush();
}

}

const Command importCommand{"import", "[--format csv|tsv] TABLE DECK",
    "Writes DECK anew from a CSV or TSV table of 2 to 5 columns, as show writes it.",
    {{"TABLE", "The table, as show --format csv or tsv writes it."}, {"DECK", "The deck file to write, replaced whole."}},
    declare, run};

}
