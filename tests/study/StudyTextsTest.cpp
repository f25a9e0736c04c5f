/*
 * Checks the study texts that need no window: the score percentage for right and wrong counts, the
 * shortest text of a double, the whole status line for one card of a deck, and the help page's
 * markup. Each data-driven slot pairs a _data table of inputs and expected text with one call
 * compared against it. The help check only inspects the returned HTML string, so the whole test
 * runs without a GUI.
 */
#include "drill/HelpContents.h"
#include "drill/ScoreLine.h"

#include <QRegularExpression>
#include <QtTest>

#include <limits>

// Lets a Deck be a QTest data column, as wholeLines_data needs.
Q_DECLARE_METATYPE(Deck)

namespace {

// Every card reads "0" right and "0" wrong, so each counts as unshown and scores N/A.
Deck unansweredDeck(int cards)
{
    return Deck(size_t(cards),
        Card{QStringLiteral("q"), QStringLiteral("a"), QStringLiteral("0"), QStringLiteral("0"), QString()});
}

}

class StudyTextsTest : public QObject {
    Q_OBJECT

private slots:
    void scoreText_data();
    void scoreText();
    void shortestDouble_data();
    void shortestDouble();
    void wholeLines_data();
    void wholeLines();
    void helpText();
};

void StudyTextsTest::scoreText_data()
{
    QTest::addColumn<qint64>("right");
    QTest::addColumn<qint64>("wrong");
    QTest::addColumn<QString>("score");
    constexpr qint64 largest = std::numeric_limits<qint64>::max();

    // The trailing space pairs with the "% " the status line appends, giving "N/A % ". A whole 100
    // also drops the ".0" that shortestDouble keeps.
    QTest::newRow("never answered") << qint64(0) << qint64(0) << "N/A ";
    QTest::newRow("only right") << qint64(3) << qint64(0) << "100";
    QTest::newRow("only wrong") << qint64(0) << qint64(1) << "0.0";
    QTest::newRow("half") << qint64(1) << qint64(1) << "50.0";
    QTest::newRow("three quarters") << qint64(3) << qint64(1) << "75.0";
    QTest::newRow("a third") << qint64(1) << qint64(2) << "33.33333333333333";
    QTest::newRow("two thirds") << qint64(2) << qint64(1) << "66.66666666666666";
    // 1 of 6 is 1/6 times 100, giving 16.666666666666664, not the 16.666666666666668 of 100
    // divided by 6.
    QTest::newRow("division before multiplication") << qint64(1) << qint64(5) << "16.666666666666664";
    QTest::newRow("7 of 100") << qint64(7) << qint64(93) << "7.000000000000001";
    QTest::newRow("10 of 13") << qint64(10) << qint64(3) << "76.92307692307693";
    QTest::newRow("exponent form") << qint64(1) << qint64(1000000) << "9.99999000001e-05";
    // Negative counts are not rejected: -1 right of a sum of 2 gives -50.0.
    QTest::newRow("negative right") << qint64(-1) << qint64(3) << "-50.0";
    QTest::newRow("negative right sums to 0") << qint64(-2) << qint64(2) << "N/A ";
    // 2 right against -2 wrong gives 100, while -2 against 2 gives N/A, so the two signs are not
    // handled alike.
    QTest::newRow("negative wrong") << qint64(2) << qint64(-2) << "100";
    // Both counts at the qint64 maximum are expected to give 50.0, the same as one right and one
    // wrong.
    QTest::newRow("saturated counts") << largest << largest << "50.0";
}

void StudyTextsTest::scoreText()
{
    QFETCH(qint64, right);
    QFETCH(qint64, wrong);
    QFETCH(QString, score);
    QCOMPARE(My::scoreText(right, wrong), score);
}

void StudyTextsTest::shortestDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    // Whole values keep ".0". Plain form runs from 0.0001 up to just below 1e16, and outside it an
    // exponent with a sign and at least two digits is used.
    QTest::newRow("zero") << 0.0 << "0.0";
    QTest::newRow("whole") << 100.0 << "100.0";
    QTest::newRow("smallest plain") << 0.0001 << "0.0001";
    QTest::newRow("below plain") << 0.00009 << "9e-05";
    QTest::newRow("largest plain") << 9999999999999998.0 << "9999999999999998.0";
    QTest::newRow("1e16") << 1e16 << "1e+16";
    QTest::newRow("more digits with exponent") << 1.5e17 << "1.5e+17";
    QTest::newRow("three-digit exponent") << 1e-300 << "1e-300";
    QTest::newRow("negative") << -166.66666666666669 << "-166.66666666666669";
    QTest::newRow("negative with exponent") << -4.611686018427388e+20 << "-4.611686018427388e+20";
}

void StudyTextsTest::shortestDouble()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(My::shortestDouble(value), text);
}

void StudyTextsTest::wholeLines_data()
{
    QTest::addColumn<Deck>("deck");
    // The zero-based card index: the line shows r + 1 as "Card no".
    QTest::addColumn<int>("r");
    QTest::addColumn<QString>("line");

    QTest::newRow("new deck") << unansweredDeck(10) << 0
                              << "Card no:1 | unshown:10/10  | right:0 | wrong:0 | score: N/A % ";

    Deck deck = unansweredDeck(20);
    deck[3][CardField::RightCount] = QStringLiteral("3");
    deck[3][CardField::WrongCount] = QStringLiteral("1");
    deck[1][CardField::RightCount] = QStringLiteral("5");
    // Cards 1, 3 and 10 to 15 get counts, so 8 of 20 are shown and 12 unshown.
    for (int i = 10; i < 16; ++i)
        deck[size_t(i)][CardField::WrongCount] = QStringLiteral("1");
    QTest::newRow("scored") << deck << 3 << "Card no:4 | unshown:12/20  | right:3 | wrong:1 | score: 75.0% ";
    QTest::newRow("only right") << deck << 1 << "Card no:2 | unshown:12/20  | right:5 | wrong:0 | score: 100% ";

    Deck typed = unansweredDeck(3);
    // Spaces around a count are ignored and "many" reads as 0. Card 1's -1 and 1 sum to 0, so it
    // counts as unshown alongside card 2, giving 2/3.
    typed[0][CardField::RightCount] = QStringLiteral(" 7 ");
    typed[1][CardField::RightCount] = QStringLiteral("-1");
    typed[1][CardField::WrongCount] = QStringLiteral("1");
    typed[2][CardField::RightCount] = QStringLiteral("many");
    QTest::newRow("counts as typed") << typed << 0 << "Card no:1 | unshown:2/3  | right:7 | wrong:0 | score: 100% ";
    QTest::newRow("sum of 0 is unshown") << typed << 1
                                         << "Card no:2 | unshown:2/3  | right:-1 | wrong:1 | score: N/A % ";
    QTest::newRow("no count reads as 0") << typed << 2
                                         << "Card no:3 | unshown:2/3  | right:0 | wrong:0 | score: N/A % ";
}

void StudyTextsTest::wholeLines()
{
    QFETCH(Deck, deck);
    QFETCH(int, r);
    QFETCH(QString, line);
    QCOMPARE(TabDrill::Message(r, deck), line);
}

void StudyTextsTest::helpText()
{
    const QString text = TabHelp::contents();
    QVERIFY(text.startsWith(
        QStringLiteral("<h1>How to use this program</H1><h3>STEP 1: CREATE A FLASHCARDS FILE</H3><p>")));
    QVERIFY(text.contains(QStringLiteral("<p>Close the program")));
    // After the last opening <p> there is only plain text, with no further tag.
    QVERIFY(!text.mid(text.lastIndexOf(QStringLiteral("<p>")) + 3).contains(QLatin1Char('<')));

    // Headings open in lower case and close in upper case; the backreference makes the closing
    // level match the opening one.
    const QRegularExpression heading(QStringLiteral("<h(\\d)>([^<]*)</H\\1>"));
    QStringList headings;
    for (auto it = heading.globalMatch(text); it.hasNext();)
        headings << it.next().captured(2);
    QCOMPARE(headings,
        QStringList({"How to use this program", "STEP 1: CREATE A FLASHCARDS FILE", "STEP 2: OPEN THE FLASHCARDS FILE",
            "STEP 3: PRACTICE ANSWERING THE QUESTIONS", "THE ALGORITHM", "STEP 4: SAVE YOUR SCORES",
            "STEP 5: CLOSE THE PROGRAM"}));
    // THE ALGORITHM sits one level below the steps, as an h4.
    QVERIFY(text.contains(QStringLiteral("<h4>THE ALGORITHM</H4>")));

    // Paragraphs open and are never closed; 25 of them, the picture
    // paragraph going on without a tag of its own.
    QCOMPARE(text.count(QStringLiteral("<p>")), 25);
    QVERIFY(!text.contains(QStringLiteral("</p>"), Qt::CaseInsensitive));
    // Each key name is written in bold and in red.
    for (const char* key : {"ENTER", "R", "W"})
        QVERIFY(text.contains(QStringLiteral("<b style=\"color:red; \">%1</b>").arg(QLatin1String(key))));
}

QTEST_GUILESS_MAIN(StudyTextsTest)
#include "StudyTextsTest.moc"
