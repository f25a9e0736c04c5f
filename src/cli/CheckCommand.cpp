#include "core/Platform.h"
#include "cli/Command.h"
#include "cli/DeckIo.h"
#include "cli/Failure.h"
#include "cli/Output.h"
#include "study/core/CountValue.h"

#include <QFileInfo>

namespace cli {

namespace {

void declare(QCommandLineParser& parser)
{
    parser.setApplicationDescription(parser.applicationDescription()
        + QStringLiteral("\nEach problem is one line on standard output: a picture that is not found, or a count "
                         "that is not a whole number. With any problem the exit status is 1."));
}

void run(const QCommandLineParser& parser)
{
    const QString deckFile = positionals(parser, 1).at(0);
    const Deck deck = readDeck(deckFile);
    // Open refuses a deck without cards: the drill needs one to show.
    if (deck.empty())
        throw Failure{deckFile, QStringLiteral("holds no cards")};

    Output out;
    int problems = 0;
    const auto problem = [&](std::size_t index, const QString& what) {
        out.put(QStringLiteral("%1: card %2: %3\n").arg(deckFile).arg(index + 1).arg(what));
        ++problems;
    };
    const auto checkCount = [&](std::size_t index, const QString& count, const char* which) {
        if (!My::CountValue(count))
            problem(index, QStringLiteral("the %1 count \"%2\" is not a count").arg(QLatin1String(which), count));
    };
    for (std::size_t i = 0; i < deck.size(); ++i) {
        const Card& card = deck[i];
        checkCount(i, card[CardField::RightCount], "right");
        checkCount(i, card[CardField::WrongCount], "wrong");
        const QString& picture = card[CardField::PicturePath];
        if (!picture.isEmpty()
            && !QFileInfo(Platform::resolvePicturePath(picture, deckFile, Platform::current())).isFile())
            problem(i, QStringLiteral("picture not found: ") + picture);
    }
    if (problems == 0)
        out.put(QStringLiteral("%1: %2, no problem found\n").arg(deckFile, counted(qint64(deck.size()), "card")));
    out.flush();
    if (problems > 0)
        throw Failure{deckFile, counted(problems, "problem") + QStringLiteral(" found")};
}

}

const Command checkCommand{"check", "DECK",
    "Says what Open would find wrong with the deck: pictures not found, counts that are not counts.",
    {{"DECK", "The deck file."}}, declare, run};

}
