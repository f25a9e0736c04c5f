/*
 * Exercises DrillSession without widgets. Each case builds a session over a deck, feeds it a
 * string of NEXT/RIGHT/WRONG presses with a tolerance, then checks the card on show, its side, the
 * counts and the score line. The counts are read back from the test's own deck, so a session
 * writes its scores into the very deck it was built over. An empty tolerance steps through the
 * deck in order, while "0" draws only the cards at the lowest right share. ruleIsPluggable swaps
 * that draw for a rule of its own, and deckThatGrewIsDrawnWhole grows the deck under a running
 * session.
 */
#include "drill/DrillSession.h"

#include <QStringList>
#include <QtTest>

#include <vector>

Q_DECLARE_METATYPE(Deck)

namespace {

// Card i gets question "q<i>", answer "q<i> answer", the given right and wrong texts and no
// picture; {{"9","0"},{"0","1"}} gives q0 at 9/0 and q1 at 0/1.
Deck deckOfCounts(const QList<QPair<QString, QString>>& counts)
{
    Deck deck;
    for (const auto& [right, wrong] : counts) {
        // deck.size() is read before the push, so the numbering starts at q0.
        const QString question = QStringLiteral("q%1").arg(deck.size());
        deck.push_back(Card{question, question + QStringLiteral(" answer"), right, wrong, QString()});
    }
    return deck;
}

Deck unanswered(int cards)
{
    QList<QPair<QString, QString>> counts;
    for (int i = 0; i < cards; ++i)
        counts.append({QStringLiteral("0"), QStringLiteral("0")});
    return deckOfCounts(counts);
}

// "right/wrong" of every card, in deck order.
QString counts(const Deck& deck)
{
    QStringList texts;
    for (const Card& card : deck)
        texts << card[CardField::RightCount] + QLatin1Char('/') + card[CardField::WrongCount];
    return texts.join(QLatin1Char(' '));
}

// "none" covers both the state before the first NEXT and an empty deck, where card() stays
// negative.
QString side(const My::DrillSession& session)
{
    if (session.card() < 0)
        return QStringLiteral("none");
    return session.answerOnShow() ? QStringLiteral("answer") : QStringLiteral("question");
}

// N is NEXT (or Return), R is RIGHT, W is WRONG.
void press(My::DrillSession& session, const QString& keys, const QString& tolerance)
{
    for (const QChar key : keys) {
        if (key == QLatin1Char('N'))
            session.next(tolerance);
        else if (key == QLatin1Char('R'))
            session.right(tolerance);
        else if (key == QLatin1Char('W'))
            session.wrong(tolerance);
        else
            QFAIL("unknown key");
    }
}

}

class DrillSessionTest : public QObject {
    Q_OBJECT

private slots:
    // A fixed seed keeps any random draw the same from run to run.
    void initTestCase() { My::Testing::seedRandom(11); }

    void steps_data();
    void steps();
    void ruleIsPluggable();
    void deckThatGrewIsDrawnWhole();
};

void DrillSessionTest::steps_data()
{
    QTest::addColumn<Deck>("deck");
    QTest::addColumn<QString>("tolerance");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("card");
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("counts");
    QTest::addColumn<QString>("line");

    const Deck three = unanswered(3);
    QTest::newRow("nothing on show at first") << three << ""
                                              << "" << -1 << "none"
                                              << "0/0 0/0 0/0"
                                              << "";
    QTest::newRow("R and W before the first card") << three << ""
                                                   << "RW" << -1 << "none"
                                                   << "0/0 0/0 0/0"
                                                   << "";
    QTest::newRow("first step shows card 0's question")
        << three << ""
        << "N" << 0 << "question"
        << "0/0 0/0 0/0"
        << "Card no:1 | unshown:3/3  | right:0 | wrong:0 | score: N/A % ";
    QTest::newRow("NEXT on a question shows its answer")
        << three << ""
        << "NN" << 0 << "answer"
        << "0/0 0/0 0/0"
        << "Card no:1 | unshown:3/3  | right:0 | wrong:0 | score: N/A % ";
    // Moving on from an answer without R or W leaves every count untouched and "unshown:" at 3/3;
    // only a score lowers it, as the next two rows show.
    QTest::newRow("NEXT on an answer moves on uncounted")
        << three << ""
        << "NNN" << 1 << "question"
        << "0/0 0/0 0/0"
        << "Card no:2 | unshown:3/3  | right:0 | wrong:0 | score: N/A % ";
    QTest::newRow("R and W on a question do nothing") << three << ""
                                                      << "NRW" << 0 << "question"
                                                      << "0/0 0/0 0/0"
                                                      << "Card no:1 | unshown:3/3  | right:0 | wrong:0 | score: N/A % ";
    QTest::newRow("R on an answer counts and moves on")
        << three << ""
        << "NNR" << 1 << "question"
        << "1/0 0/0 0/0"
        << "Card no:2 | unshown:2/3  | right:0 | wrong:0 | score: N/A % ";
    QTest::newRow("W on an answer counts and moves on")
        << three << ""
        << "NNW" << 1 << "question"
        << "0/1 0/0 0/0"
        << "Card no:2 | unshown:2/3  | right:0 | wrong:0 | score: N/A % ";
    // Trace: N shows q0, N its answer, R makes card 0 1/0 and shows card 1, N its answer, W makes
    // card 1 0/1 and wraps to card 0, whose line now reads right:1, 100%; no card is left at 0/0,
    // hence "unshown:0/2".
    QTest::newRow("deck order wraps after the last card")
        << unanswered(2) << ""
        << "NNRNW" << 0 << "question"
        << "1/0 0/1"
        << "Card no:1 | unshown:0/2  | right:1 | wrong:0 | score: 100% ";

    // With tolerance 0 only the cards at the lowest ratio are drawn; these
    // decks have one such card at each step, so the draw is certain.
    const Deck best = deckOfCounts({{"9", "0"}, {"0", "1"}});
    // Card 1 at 0/1 is the only card at the lowest share, yet the first NEXT shows card 0.
    QTest::newRow("the first card is card 0 even when the draw would skip it")
        << best << "0"
        << "N" << 0 << "question"
        << "9/0 0/1"
        << "Card no:1 | unshown:0/2  | right:9 | wrong:0 | score: 100% ";
    // After R, card 0 is at 1/0, card 1 at 5/0 and card 2 at 3/1; the share 3 of 4 is the lowest,
    // so card 2 comes up with 75.0%.
    QTest::newRow("worst first") << deckOfCounts({{"0", "0"}, {"5", "0"}, {"3", "1"}}) << "0"
                                 << "NNR" << 2 << "question"
                                 << "1/0 5/0 3/1"
                                 << "Card no:3 | unshown:0/3  | right:3 | wrong:1 | score: 75.0% ";
    // W puts card 0 at 0/1, below card 1 at 1/0, so the draw returns to card 0 at once, which it
    // can only do with the new score already in the deck.
    QTest::newRow("a score counts in the very next draw")
        << deckOfCounts({{"0", "0"}, {"1", "0"}}) << "0"
        << "NNW" << 0 << "question"
        << "0/1 1/0"
        << "Card no:1 | unshown:0/2  | right:0 | wrong:1 | score: 0.0% ";
    // The count is the largest signed 64-bit value; R leaves it there instead of wrapping round.
    QTest::newRow("a saturated count stays")
        << deckOfCounts({{"9223372036854775807", "0"}}) << ""
        << "NNR" << 0 << "question"
        << "9223372036854775807/0"
        << "Card no:1 | unshown:0/1  | right:9223372036854775807 | wrong:0 | score: 100% ";
    // Both "x" and an empty text count as 0, so R gives 1/0 and W then 1/1; with one card every
    // move lands on card 0 again.
    QTest::newRow("a text that is no count starts from 0")
        << deckOfCounts({{"x", ""}}) << ""
        << "NNRNW" << 0 << "question"
        << "1/1"
        << "Card no:1 | unshown:0/1  | right:1 | wrong:1 | score: 50.0% ";
    // With no cards every press leaves nothing on show and shownText stays empty.
    QTest::newRow("empty deck") << Deck() << "0"
                                << "NNRW" << -1 << "none"
                                << ""
                                << "";
}

void DrillSessionTest::steps()
{
    QFETCH(Deck, deck);
    QFETCH(QString, tolerance);
    QFETCH(QString, keys);
    QFETCH(int, card);
    QFETCH(QString, side);
    QFETCH(QString, counts);
    QFETCH(QString, line);

    // The session is built over the same deck that counts() reads afterwards, so its scores must
    // land in this object.
    My::DrillSession session(deck);
    press(session, keys, tolerance);
    QCOMPARE(session.card(), card);
    QCOMPARE(::side(session), side);
    QCOMPARE(::counts(deck), counts);
    if (card >= 0) {
        // The text on show must be the question or the answer of that card, matching the side
        // reported.
        QCOMPARE(session.shownText(),
            deck[size_t(card)][side == QLatin1String("answer") ? CardField::Answer : CardField::Question]);
        QCOMPARE(session.scoreLine(), line);
    } else {
        QVERIFY(session.shownText().isEmpty());
    }
}

// A rule of our own, handing out a fixed sequence, sees the card on show, the
// tolerance and a pool that already holds the score just given.
void DrillSessionTest::ruleIsPluggable()
{
    // One record per call of the rule: the card on show, the tolerance and what the pool reports
    // as shown.
    struct Call {
        int r;
        QString tolerance;
        std::size_t shown;
    };
    std::vector<Call> calls;
    const std::vector<int> sequence{2, 0, 2, 1};
    // Each call returns the next entry of sequence, 2, 0, 2, 1 in turn, picked by how many calls
    // came before.
    const My::NextCardRule fixed = [&](int r, const Deck&, const QString& tolerance, const My::CardPool* pool) {
        calls.push_back({r, tolerance, pool->shown()});
        return sequence[calls.size() - 1];
    };

    Deck deck = unanswered(3);
    My::DrillSession session(deck, fixed);
    // Trace: the first NEXT already asks the rule, with r -1 and shown 0, and shows card 2; NR
    // scores card 2 and asks with r 2 and shown 1, giving card 0; NWNN scores card 0 (shown 2,
    // giving card 2), shows its answer and moves on uncounted (shown still 2, giving card 1).
    press(session, QStringLiteral("N"), QStringLiteral("7"));
    QCOMPARE(session.card(), 2);
    press(session, QStringLiteral("NR"), QStringLiteral("7"));
    QCOMPARE(session.card(), 0);
    press(session, QStringLiteral("NWNN"), QStringLiteral("8"));
    QCOMPARE(session.card(), 1);
    // Card 0 was wrong once, card 1 was never scored and card 2 was right once.
    QCOMPARE(counts(deck), QStringLiteral("0/1 0/0 1/0"));

    QCOMPARE(calls.size(), sequence.size());
    const std::vector<std::pair<int, std::size_t>> seen{{-1, 0}, {2, 1}, {0, 2}, {2, 2}};
    for (std::size_t i = 0; i < calls.size(); ++i) {
        QCOMPARE(calls[i].r, seen[i].first);
        QCOMPARE(calls[i].shown, seen[i].second);
    }
    // Each call gets the tolerance of the press that caused it, here the "8" of the last presses.
    QCOMPARE(calls.back().tolerance, QStringLiteral("8"));
}

// Cards added to the deck under a running session are drawn like the others,
// and telling the session of them before its next draw is harmless.
void DrillSessionTest::deckThatGrewIsDrawnWhole()
{
    // Card 0 at 1/0 is the only card; NN leaves its answer on show.
    Deck deck = deckOfCounts({{"1", "0"}});
    My::DrillSession session(deck);
    press(session, QStringLiteral("NN"), QStringLiteral("0"));
    deck.push_back(deckOfCounts({{"0", "0"}}).front());
    session.recount(1);
    // With tolerance 0 the new card at 0/0 ranks below card 0 at 1/0, so the move lands on card 1,
    // and the line counts it among 2 cards with one still at 0/0.
    session.next(QStringLiteral("0"));
    QCOMPARE(session.card(), 1);
    QCOMPARE(session.scoreLine(), QStringLiteral("Card no:2 | unshown:1/2  | right:0 | wrong:0 | score: N/A % "));
}

// QTEST_GUILESS_MAIN runs the test with a core application only, which is enough because
// DrillSession needs no widgets.
QTEST_GUILESS_MAIN(DrillSessionTest)
#include "DrillSessionTest.moc"
