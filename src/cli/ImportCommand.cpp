/*
 * Runs the import command: SOURCE's cards are read through the format chooseFormat picks among
 * those that read cards, their pictures are copied into a replacement of DECK, and the new deck is
 * committed whole. declare adds the options below to the parser, readOptions turns what was given
 * into Formats::ReadOptions, and run takes SOURCE and DECK as its two positionals. SOURCE is read
 * before DECK's replacement is made, and the pictures go to that replacement's staging folder
 * before commitDeck stores the deck.
 */
#include "cli/Command.h"
#include "cli/CommandFailure.h"
#include "cli/DeckIo.h"
#include "cli/FormatChoice.h"
#include "cli/Output.h"
#include "core/Platform.h"
#include "exchange/ImportPictures.h"

#include <QFileInfo>

namespace cli {

namespace {

const QCommandLineOption format({QStringLiteral("f"), QStringLiteral("format")},
    QStringLiteral("The format of SOURCE (see below); auto, the default, knows it by its name, then by its content."),
    QStringLiteral("format"), QStringLiteral("auto"));
const QCommandLineOption delimiter(QStringLiteral("delimiter"),
    QStringLiteral("The character between fields (or tab); csv detects comma, semicolon or tab on its own."),
    QStringLiteral("c"));
const QCommandLineOption encoding(QStringLiteral("encoding"),
    QStringLiteral("The text encoding of SOURCE (windows-1252, latin1, ...); by default UTF-8, checked."),
    QStringLiteral("name"));
const QCommandLineOption header(
    QStringLiteral("header"), QStringLiteral("The first line names the columns, or with --columns is skipped."));
const QCommandLineOption columns(QStringLiteral("columns"),
    QStringLiteral("What each column holds, in order and comma-separated: question, answer, right, wrong, picture "
                   "or skip."),
    QStringLiteral("list"));
const QCommandLineOption media(QStringLiteral("media"),
    QStringLiteral("Where the pictures SOURCE names are; by default beside it."), QStringLiteral("dir"));
const QCommandLineOption sheet(QStringLiteral("sheet"),
    QStringLiteral("The sheet of a spreadsheet to read; by default the first."), QStringLiteral("name"));

void declare(QCommandLineParser& parser)
{
    parser.addOptions({format, delimiter, encoding, header, columns, media, sheet});
}

// Options not given come through as empty strings, except --header, which is false. --columns is
// split at commas and each name is trimmed, so "question, answer" gives the names question and
// answer.
Formats::ReadOptions readOptions(const QCommandLineParser& parser)
{
    Formats::ReadOptions options;
    options.delimiter = parser.value(delimiter);
    options.encoding = parser.value(encoding);
    options.header = parser.isSet(header);
    if (parser.isSet(columns)) {
        for (const QString& name : parser.value(columns).split(QLatin1Char(',')))
            options.columns.push_back(name.trimmed());
    }
    options.mediaFolder = parser.value(media);
    options.sheet = parser.value(sheet);
    return options;
}

void run(const QCommandLineParser& parser)
{
    const QStringList arguments = positionals(parser, 2);
    const QString& source = arguments.at(0);
    const QString& deckFile = arguments.at(1);
    const Formats::Format& chosen = chooseFormat(parser.value(format), source, Formats::Need::Cards);

    Result<Deck> read = chosen.readCards(source, readOptions(parser));
    // A source that cannot be read fails here, before DECK's replacement is made.
    if (!read)
        throw CommandFailure{source, read.reason()};
    Deck& deck = read.value();
    const std::unique_ptr<DeckReplacement> replacement = becomeWriter(deckFile, DeckReplacement::Pictures::Replaced);
    // Stored whole, as Create stores them, whatever folder the command ran in.
    const Result<void> copied = ImportPictures::copy(deck, QFileInfo(replacement->pictureFolder()).absoluteFilePath(),
        replacement->stagingFolder(), Platform::current());
    // A failure that names the file it could not write is reported under that file's final name
    // rather than its staging name. This check comes first because the next one lays any remaining
    // failure to SOURCE.
    if (!copied && !copied.unwritable().isEmpty())
        throw CommandFailure{
            replacement->finalName(copied.unwritable()), QStringLiteral("cannot be written: ") + copied.reason()};
    if (!copied)
        throw CommandFailure{source, copied.reason()};
    commitDeck(*replacement, deck);

    Output out;
    // For example "DECK: 1 card" or "DECK: 12 cards", as counted spells them.
    out.put(QStringLiteral("%1: %2\n").arg(deckFile, counted(qint64(deck.size()), "card")));
    out.flush();
}

}

const Command importCommand{"import",
    "[--format F] [--delimiter C] [--encoding NAME] [--header] [--columns LIST] [--media DIR] [--sheet NAME] SOURCE "
    "DECK",
    "Writes DECK anew from the cards of SOURCE, a table or another program's export, pictures and all.",
    {{"SOURCE", "The file to read."}, {"DECK", "The deck file to write, replaced whole."}}, declare, run,
    [] { return formatsHelp(Formats::Need::Cards); }};

}
