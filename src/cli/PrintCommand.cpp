/*
 * Runs the print command: the layout and paper names are looked up in fixed tables, and the two
 * numbers are checked against their ranges. The resulting Print::Options go with the deck read
 * from DECK to Print::printDeck, which writes OUT.pdf. Each text printDeck returns is passed to
 * note against DECK.
 */
#include "cli/Command.h"
#include "cli/CommandFailure.h"
#include "cli/CommandLine.h"
#include "cli/DeckIo.h"
#include "print/PrintDeck.h"

#include <map>

namespace cli {

namespace {

const QCommandLineOption layout({QStringLiteral("l"), QStringLiteral("layout")},
    QStringLiteral("cards (cut-out cards, answers on the backs), list (every card with its counts), exam (the "
                   "questions with room for the answers) or worksheet (an exam of the cards known worst)."),
    QStringLiteral("layout"), QStringLiteral("cards"));
const QCommandLineOption worst(QStringLiteral("worst"),
    QStringLiteral("The number of cards on a worksheet: those with the lowest share of right answers."),
    QStringLiteral("N"), QStringLiteral("20"));
const QCommandLineOption page(
    QStringLiteral("page"), QStringLiteral("The paper: a4 or letter."), QStringLiteral("size"), QStringLiteral("a4"));
const QCommandLineOption perPage(QStringLiteral("per-page"),
    QStringLiteral("Cards on a page of cut-out cards, %1 to %2.").arg(Print::minPerPage).arg(Print::maxPerPage),
    QStringLiteral("N"), QStringLiteral("8"));

void declare(QCommandLineParser& parser)
{
    parser.addOptions({layout, worst, page, perPage});
}

// Looks the option's value up in `names`. An unknown value throws UsageError naming the option by
// its last, long name, so --page legal gives: unknown page "legal".
template <typename T>
T chosen(const QCommandLineParser& parser, const QCommandLineOption& option, const std::map<QString, T>& names)
{
    const QString value = parser.value(option);
    const auto found = names.find(value);
    if (found == names.end())
        throw UsageError{QStringLiteral("unknown %1 \"%2\"").arg(option.names().last(), value)};
    return found->second;
}

// toInt refuses text that is not a whole number or does not fit an int, and values outside the
// bounds are refused too: --worst 0 gives "--worst takes a whole number from 1 to 1000000".
int number(const QCommandLineParser& parser, const QCommandLineOption& option, int lowest, int highest)
{
    bool ok = false;
    const int value = parser.value(option).toInt(&ok);
    if (!ok || value < lowest || value > highest) {
        throw UsageError{QStringLiteral("--%1 takes a whole number from %2 to %3")
                             .arg(option.names().last())
                             .arg(lowest)
                             .arg(highest)};
    }
    return value;
}

void run(const QCommandLineParser& parser)
{
    const QStringList files = positionals(parser, 2);
    Print::Options options;
    options.layout = chosen<Print::Layout>(parser, layout,
        {{QStringLiteral("cards"), Print::Layout::Cards}, {QStringLiteral("list"), Print::Layout::List},
            {QStringLiteral("exam"), Print::Layout::Exam}, {QStringLiteral("worksheet"), Print::Layout::Worksheet}});
    options.paper = chosen<Print::Paper>(
        parser, page, {{QStringLiteral("a4"), Print::Paper::A4}, {QStringLiteral("letter"), Print::Paper::Letter}});
    // Both numbers are checked whatever the layout, so a bad --worst is refused even when cut-out
    // cards are printed.
    options.worst = number(parser, worst, 1, 1000000);
    options.perPage = number(parser, perPage, Print::minPerPage, Print::maxPerPage);

    const Deck deck = readDeck(files.at(0));
    const Result<QStringList> printed = Print::printDeck(deck, files.at(0), files.at(1), options);
    // The file printDeck could not write is named when there is one; any other failure is laid to
    // DECK.
    if (!printed)
        throw CommandFailure{printed.unwritable().isEmpty() ? files.at(0) : printed.unwritable(), printed.reason()};
    for (const QString& text : printed.value())
        note(files.at(0), text);
}

}

const Command printCommand{"print",
    "[--layout cards|list|exam|worksheet] [--worst N] [--page a4|letter] "
    "[--per-page N] DECK OUT.pdf",
    "Prints the deck to a PDF: cut-out cards with the answers on the backs, a list, an exam sheet, or a worksheet of "
    "the cards known worst.",
    {{"DECK", "The deck file."}, {"OUT.pdf", "The PDF to write."}}, declare, run};

}
