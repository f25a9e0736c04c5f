/*
 * Implements the check command. It reads one deck and refuses an empty one, then walks every card.
 * Each right or wrong count that My::CountValue rejects is reported, and so is each non-empty
 * picture path that does not resolve to a file. Problems go to standard output through Output, one
 * per line, and a summary line with the card count takes their place when there are none. After
 * the output is flushed, any problem becomes a CommandFailure, which the command line turns into
 * exit status 1.
 */
#include "cli/Command.h"
#include "cli/CommandFailure.h"
#include "cli/DeckIo.h"
#include "cli/Output.h"
#include "core/CountValue.h"
#include "core/Platform.h"

#include <QFileInfo>

#include <algorithm>

namespace cli {

namespace {

void declare(QCommandLineParser& parser)
{
    parser.setApplicationDescription(parser.applicationDescription()
        + QStringLiteral("\nEach problem is one line on standard output: a picture that is not found, or a count "
                         "that is not a whole number. With any problem the exit status is 1."));
}

// A text as one line: as it is when it holds no control character and no
// quote; else in quotes, with line breaks, tabs and other control characters,
// quotes and backslashes escaped as C writes them.
QString shownOnOneLine(const QString& text)
{
    // Backslashes alone do not force quoting, so a path such as C:\pics stays bare. Only a
    // character below 0x20, DEL or a quote sends the text down the escaping path.
    const bool plain = std::none_of(text.begin(), text.end(),
        [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F || c == QLatin1Char('"'); });
    if (plain)
        return text;
    QString shown = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\n': shown += QLatin1String("\\n"); break;
        case '\r': shown += QLatin1String("\\r"); break;
        case '\t': shown += QLatin1String("\\t"); break;
        case '"': shown += QLatin1String("\\\""); break;
        case '\\': shown += QLatin1String("\\\\"); break;
        default:
            // Any other control character becomes two hex digits, so 0x01 shows as \x01.
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                shown += c;
        }
    }
    return shown + QLatin1Char('"');
}

// A count is always shown in quotes, so that blanks around it show.
QString quotedCount(const QString& count)
{
    const QString shown = shownOnOneLine(count);
    // When shownOnOneLine already quoted the count, it comes back changed and is used as it is.
    // Otherwise quotes are added, so 3 shows as "3" and " 3" keeps its leading blank visible.
    return shown != count ? shown : QLatin1Char('"') + count + QLatin1Char('"');
}

void run(const QCommandLineParser& parser)
{
    const QString deckFile = positionals(parser, 1).at(0);
    const Deck deck = readDeck(deckFile);
    // Open refuses a deck without cards: the drill needs one to show.
    if (deck.empty())
        throw CommandFailure{deckFile, QStringLiteral("holds no cards")};

    Output out;
    int problems = 0;
    // Card numbers in the report count from 1, so the card at index 0 is card 1.
    const auto problem = [&](std::size_t index, const QString& what) {
        out.put(QStringLiteral("%1: card %2: %3\n").arg(deckFile).arg(index + 1).arg(what));
        ++problems;
    };
    const auto checkCount = [&](std::size_t index, const QString& count, const char* which) {
        if (!My::CountValue(count))
            problem(
                index, QStringLiteral("the %1 count %2 is not a count").arg(QLatin1String(which), quotedCount(count)));
    };
    for (std::size_t i = 0; i < deck.size(); ++i) {
        const Card& card = deck[i];
        checkCount(i, card[CardField::RightCount], "right");
        checkCount(i, card[CardField::WrongCount], "wrong");
        const QString& picture = card[CardField::PicturePath];
        // A path is resolved against the deck file for the current platform before it is tested.
        // isFile means a folder of that name also counts as not found.
        if (!picture.isEmpty()
            && !QFileInfo(Platform::resolvePicturePath(picture, deckFile, Platform::current())).isFile())
            problem(i, QStringLiteral("picture not found: ") + shownOnOneLine(picture));
    }
    if (problems == 0)
        out.put(QStringLiteral("%1: %2, no problem found\n").arg(deckFile, counted(qint64(deck.size()), "card")));
    // The output is flushed before the throw, so the problem lines are out before the one-line
    // failure goes to standard error.
    out.flush();
    if (problems > 0)
        throw CommandFailure{deckFile, counted(problems, "problem") + QStringLiteral(" found")};
}

}

const Command checkCommand{"check", "DECK",
    "Says what Open would find wrong with the deck: pictures not found, counts that are not counts.",
    {{"DECK", "The deck file."}}, declare, run};

}
