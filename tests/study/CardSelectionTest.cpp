/*
 * Tests how the drill chooses its next card, and how count texts are read. A count text parses to
 * an optional 64-bit number. With an empty tolerance the next card is the following one in deck
 * order, wrapping at the end; with a tolerance of N percent the pick is uniform among the cards
 * whose right ratio is at most the deck minimum plus N/100, and current index -1 always gives card
 * 0. drawByWalking recomputes each draw from scratch, and with the same seed the kept CardPool,
 * updated by recount after every change of counts, must draw exactly the same cards.
 */
#include "drill/CardSelection.h"
#include "core/CountValue.h"

#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <limits>
#include <optional>
#include <random>

namespace {

// Cards named by their counts; question and answer do not matter here.
Deck deckOfCounts(const QList<QPair<QString, QString>>& counts)
{
    Deck deck;
    for (const auto& [right, wrong] : counts)
        deck.push_back(Card{QStringLiteral("q"), QStringLiteral("a"), right, wrong, QString()});
    return deck;
}

// Draws often enough that every candidate shows up with near certainty.
QSet<int> drawnCards(const Deck& deck, const QString& tolerance)
{
    // Passes 0 as the current card; card 0 still shows up among the results, so the current card
    // is not excluded. With five candidates, a candidate is missed only with chance (4/5)^2000.
    QSet<int> seen;
    for (int i = 0; i < 2000; ++i)
        seen.insert(My::ChooseNextCard(0, deck, tolerance));
    return seen;
}

// The draw as a walk over the whole deck at every call does it: the ratios
// and their minimum in one pass, the candidates in a list, a uniform pick
// from that list.
int drawByWalking(const Deck& deck, int adjustment, QRandomGenerator& generator)
{
    // Counts that do not parse read as 0 before the ratio is taken.
    std::vector<double> ratios;
    double minimum = 0.0;
    for (const Card& card : deck) {
        const double ratio = My::rightRatio(
            My::countOrZero(card[CardField::RightCount]), My::countOrZero(card[CardField::WrongCount]));
        // The first card always sets the minimum, which may be negative.
        if (ratios.empty() || ratio < minimum)
            minimum = ratio;
        ratios.push_back(ratio);
    }
    // The percent becomes ratio units: 25 gives minimum + 0.25. The sum is a double, so 0.7 + 0.1
    // lands just under 0.8, and a card at 0.8 fails the inclusive test.
    const double threshold = minimum + double(adjustment) / 100.0;
    std::vector<int> candidates;
    for (size_t i = 0; i < ratios.size(); ++i) {
        if (ratios[i] <= threshold)
            candidates.push_back(int(i));
    }
    // Candidates are never empty for a non-empty deck and a tolerance of 0 or more, since a card
    // at the minimum always passes.
    std::uniform_int_distribution<size_t> pick(0, candidates.size() - 1);
    return candidates[pick(generator)];
}

}

class CardSelectionTest : public QObject {
    Q_OBJECT

private slots:
    // A fixed seed makes the random draws repeat from run to run.
    void initTestCase() { My::Testing::seedRandom(20240611); }

    void countValue_data();
    void countValue();
    void workedExamples_data();
    void workedExamples();
    void firstCardIsAlwaysZero();
    void emptyToleranceGoesInDeckOrder();
    void deckOfOneCard();
    void drawIsUniform();
    void keptPoolDrawsAsTheWalkDoes();
};

using OptionalCount = std::optional<qint64>;
// Registered so that Deck and the optional count can be used as test data columns.
Q_DECLARE_METATYPE(Deck)
Q_DECLARE_METATYPE(OptionalCount)

void CardSelectionTest::countValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<OptionalCount>("value");
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    constexpr qint64 smallest = std::numeric_limits<qint64>::min();

    // Accepted forms: blanks around, a sign, leading zeros, single underscores between digits and
    // other scripts' decimal digits.
    QTest::newRow("plain") << "0" << OptionalCount(0);
    QTest::newRow("blanks around") << " 12 " << OptionalCount(12);
    QTest::newRow("tabs and line breaks") << "\t7\r\n" << OptionalCount(7);
    QTest::newRow("plus") << "+5" << OptionalCount(5);
    QTest::newRow("minus") << "-2" << OptionalCount(-2);
    QTest::newRow("leading zeros") << "007" << OptionalCount(7);
    QTest::newRow("underscores") << "1_000_000" << OptionalCount(1000000);
    // Arabic-Indic digits one and two read as 12.
    QTest::newRow("other decimal digits") << QString::fromUtf8("\u0661\u0662") << OptionalCount(12);
    QTest::newRow("largest") << "9223372036854775807" << OptionalCount(largest);
    // Values out of range saturate at the qint64 limits rather than failing.
    QTest::newRow("too large saturates") << "9223372036854775808" << OptionalCount(largest);
    QTest::newRow("far too large") << "123456789012345678901234567890" << OptionalCount(largest);
    QTest::newRow("smallest") << "-9223372036854775808" << OptionalCount(smallest);
    QTest::newRow("too small saturates") << "-99999999999999999999" << OptionalCount(smallest);

    // Everything from here on is rejected and gives an empty optional.
    QTest::newRow("empty") << "" << OptionalCount();
    QTest::newRow("blank") << "  " << OptionalCount();
    QTest::newRow("sign only") << "-" << OptionalCount();
    QTest::newRow("two signs") << "+-1" << OptionalCount();
    QTest::newRow("blank after sign") << "- 1" << OptionalCount();
    QTest::newRow("blank inside") << "1 2" << OptionalCount();
    QTest::newRow("double underscore") << "1__0" << OptionalCount();
    QTest::newRow("leading underscore") << "_1" << OptionalCount();
    QTest::newRow("trailing underscore") << "1_" << OptionalCount();
    QTest::newRow("underscore after sign") << "-_1" << OptionalCount();
    QTest::newRow("fraction") << "1.5" << OptionalCount();
    QTest::newRow("hex") << "0x10" << OptionalCount();
    QTest::newRow("word") << "five" << OptionalCount();
    QTest::newRow("picture path") << "C:\\decks\\image1.jpeg" << OptionalCount();
}

void CardSelectionTest::countValue()
{
    QFETCH(QString, text);
    QFETCH(OptionalCount, value);
    QCOMPARE(My::CountValue(text), value);
}

void CardSelectionTest::workedExamples_data()
{
    QTest::addColumn<Deck>("deck");
    QTest::addColumn<QString>("tolerance");
    QTest::addColumn<QSet<int>>("candidates");

    // Ratios are 0, 0.75, 0.5, 0 and 0.8; the minimum is 0, so tolerance 25 admits cards 0 and 3,
    // tolerance 50 adds 2, 75 adds 1 and 80 adds 4.
    const Deck first = deckOfCounts({{"0", "0"}, {"3", "1"}, {"1", "1"}, {"0", "2"}, {"4", "1"}});
    QTest::newRow("1: 0") << first << "0" << QSet<int>{0, 3};
    QTest::newRow("1: 25") << first << "25" << QSet<int>{0, 3};
    QTest::newRow("1: 50") << first << "50" << QSet<int>{0, 2, 3};
    QTest::newRow("1: 75") << first << "75" << QSet<int>{0, 1, 2, 3};
    QTest::newRow("1: 80") << first << "80" << QSet<int>{0, 1, 2, 3, 4};
    QTest::newRow("1: 100") << first << "100" << QSet<int>{0, 1, 2, 3, 4};
    QTest::newRow("1: 999") << first << "999" << QSet<int>{0, 1, 2, 3, 4};

    // Ratios 0.7, 0.8 and 0.9.
    const Deck second = deckOfCounts({{"7", "3"}, {"4", "1"}, {"9", "1"}});
    QTest::newRow("2: 10 leaves out 0.8") << second << "10" << QSet<int>{0};
    QTest::newRow("2: 11") << second << "11" << QSet<int>{0, 1};
    QTest::newRow("2: 20 leaves out 0.9") << second << "20" << QSet<int>{0, 1};
    QTest::newRow("2: 30") << second << "30" << QSet<int>{0, 1, 2};
    // "011" reads as tolerance 11.
    QTest::newRow("2: leading zeros") << second << "011" << QSet<int>{0, 1};

    QTest::newRow("0.5 + 10% reaches 0.6") << deckOfCounts({{"1", "1"}, {"3", "2"}}) << "10" << QSet<int>{0, 1};
    QTest::newRow("0.1 + 20% reaches 0.3") << deckOfCounts({{"1", "9"}, {"3", "7"}}) << "20" << QSet<int>{0, 1};
    // 0 right of 5 and never answered both give 0; the card at 1 of 1 is left out.
    QTest::newRow("only wrong is level with unanswered")
        << deckOfCounts({{"0", "5"}, {"0", "0"}, {"1", "0"}}) << "0" << QSet<int>{0, 1};
    QTest::newRow("one card alone at the minimum")
        << deckOfCounts({{"1", "0"}, {"1", "3"}, {"2", "1"}}) << "0" << QSet<int>{1};
    // -1 of a total of 2 gives -0.5, below the 0 of the unanswered card.
    QTest::newRow("negative ratio is the minimum")
        << deckOfCounts({{"0", "0"}, {"-1", "3"}, {"2", "-2"}}) << "0" << QSet<int>{1};
    QTest::newRow("counts summing to 0 give ratio 0") << deckOfCounts({{"2", "-2"}, {"1", "1"}}) << "0" << QSet<int>{0};
    // " 1 " and "+1" give 1 of 2, so 0.5; "1_0" gives 10 of 10, so 1.
    QTest::newRow("texts kept as typed") << deckOfCounts({{" 1 ", "+1"}, {"1_0", "0"}}) << "0" << QSet<int>{0};
    // Card 0's counts "x" and "" read as 0, like card 2's.
    QTest::newRow("no count reads as 0") << deckOfCounts({{"x", ""}, {"1", "0"}, {"0", "0"}}) << "0" << QSet<int>{0, 2};
}

void CardSelectionTest::workedExamples()
{
    QFETCH(Deck, deck);
    QFETCH(QString, tolerance);
    QFETCH(QSet<int>, candidates);
    QCOMPARE(drawnCards(deck, tolerance), candidates);
}

void CardSelectionTest::firstCardIsAlwaysZero()
{
    // Card 0 has the best score in the deck; the first card is still 0.
    const Deck deck = deckOfCounts({{"9", "0"}, {"0", "9"}, {"0", "0"}});
    // Whatever the tolerance, including an empty one, no card comes before card 0.
    for (const QString& tolerance : {QString(), QStringLiteral("0"), QStringLiteral("25"), QStringLiteral("999")})
        QCOMPARE(My::ChooseNextCard(-1, deck, tolerance), 0);
}

void CardSelectionTest::emptyToleranceGoesInDeckOrder()
{
    // Twenty cards alike, so any draw would be ambiguous; only deck order can give the exact
    // indices below.
    const Deck deck(20, deckOfCounts({{"0", "0"}}).front());
    QCOMPARE(My::ChooseNextCard(7, deck, QString()), 8);
    QCOMPARE(My::ChooseNextCard(18, deck, QString()), 19);
    // After the last card the order wraps to card 0.
    QCOMPARE(My::ChooseNextCard(19, deck, QString()), 0);
    // The field lets no other digits in; were one there, it would not
    // silently read as tolerance 0.
    QCOMPARE(My::ChooseNextCard(7, deck, QString::fromUtf8("٣")), 8);
}

void CardSelectionTest::deckOfOneCard()
{
    const Deck deck = deckOfCounts({{"3", "1"}});
    QCOMPARE(My::ChooseNextCard(-1, deck, QStringLiteral("25")), 0);
    QCOMPARE(My::ChooseNextCard(0, deck, QString()), 0);
    QCOMPARE(My::ChooseNextCard(0, deck, QStringLiteral("0")), 0);
    // An empty deck gives -1.
    QCOMPARE(My::rand(Deck(), 25), -1);
}

void CardSelectionTest::drawIsUniform()
{
    // Five candidates, 50,000 draws: a chi-square over 4 degrees of freedom
    // beyond 18.47 has a chance of 1 in 1000 for a fair draw.
    const Deck deck = deckOfCounts({{"0", "0"}, {"3", "1"}, {"1", "1"}, {"0", "2"}, {"4", "1"}});
    constexpr int draws = 50000;
    QVector<int> hits(int(deck.size()));
    for (int i = 0; i < draws; ++i)
        ++hits[My::rand(deck, 100)];
    // 10,000 hits per card are expected.
    const double expected = double(draws) / hits.size();
    double chiSquare = 0;
    for (int h : hits)
        chiSquare += (h - expected) * (h - expected) / expected;
    QVERIFY2(chiSquare < 18.47, qPrintable(QStringLiteral("chi-square %1").arg(chiSquare)));
}

void CardSelectionTest::keptPoolDrawsAsTheWalkDoes()
{
    // A drill over a deck whose counts change at every step, among them
    // negative counts, texts that are no count and sums of 0; the pool is
    // told of each change, as the drill panel tells it.
    Deck deck = deckOfCounts({{"0", "0"}, {"3", "1"}, {"1", "1"}, {"0", "2"}, {"4", "1"}, {"-1", "3"}, {"2", "-2"},
        {"x", ""}, {" 7 ", "+1"}, {"0", "0"}});
    // 200 more cards with counts i % 5 and i % 3, giving 210 cards in all.
    for (int i = 0; i < 200; ++i)
        deck.push_back(deckOfCounts({{QString::number(i % 5), QString::number(i % 3)}}).front());
    My::CardPool pool(deck);
    // The reference and the pool are seeded alike, so their draws match only if both consume the
    // random stream in the same way.
    QRandomGenerator walking(77);
    My::Testing::seedRandom(77);
    int r = 0;
    for (int step = 0; step < 3000; ++step) {
        // Cycles through tolerances from 0 to 119 in steps of 37.
        const int adjustment = (step * 37) % 120;
        const int expected = drawByWalking(deck, adjustment, walking);
        r = My::ChooseNextCard(r, deck, QString::number(adjustment), &pool);
        QCOMPARE(r, expected);
        // Two steps in three change the right count and every third the wrong count. Each seventh
        // step subtracts 3, which drives counts below 0; the "x" text reads as 0 and is then
        // written back as a number.
        QString& count = deck[size_t(r)][size_t(step % 3 ? CardField::RightCount : CardField::WrongCount)];
        count = QString::number(My::countOrZero(count) + (step % 7 ? 1 : -3));
        // Without this call the pool would go on drawing from the ratios it had before the change.
        pool.recount(size_t(r), deck[size_t(r)]);
    }
    // The pool's shown() must equal the number of cards whose two counts sum above 0.
    QCOMPARE(pool.shown(), size_t(std::count_if(deck.begin(), deck.end(), [](const Card& card) {
        return My::countOrZero(card[CardField::RightCount]) + My::countOrZero(card[CardField::WrongCount]) > 0;
    })));
}

QTEST_GUILESS_MAIN(CardSelectionTest)
#include "CardSelectionTest.moc"
