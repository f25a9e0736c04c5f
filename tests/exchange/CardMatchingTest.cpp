// Which old card each row of an edited document is: the cards a person
// would call the same keep their counts, the rest start anew.

#include "exchange/CardMatching.h"
#include "exchange/TextLikeness.h"

#include <QtTest>

using CardMatching::Mode;
using CardMatching::Rule;

namespace {

// Cards from "question|answer" texts.
Deck cards(const QStringList& pairs)
{
    Deck deck;
    for (const QString& pair : pairs) {
        const QStringList texts = pair.split(QLatin1Char('|'));
        // value() returns an empty string for a missing part, so "q|" and "|" give empty texts;
        // counts start at "0" and there is no picture.
        deck.push_back({texts.value(0), texts.value(1), QStringLiteral("0"), QStringLiteral("0"), QString()});
    }
    return deck;
}

// The pairing as "old index/rule" per row, "-" for a row left unpaired.
QStringList described(const CardMatching::Pairing& pairing)
{
    // The array is indexed by the Rule value, so its order must follow the order of Rule's
    // enumerators.
    static const char* names[] = {"same", "question", "answer", "normalised", "edit"};
    QStringList rows;
    for (std::size_t f = 0; f < pairing.oldCard.size(); ++f) {
        const int o = pairing.oldCard[f];
        // The pairing holds one entry per fresh row; Pairing::none marks a row that starts as a
        // new card.
        rows << (o == CardMatching::Pairing::none
                ? QStringLiteral("-")
                : QStringLiteral("%1/%2").arg(o).arg(QLatin1String(names[int(pairing.rule[f])])));
    }
    return rows;
}

}

class CardMatchingTest : public QObject {
    Q_OBJECT

private slots:
    void pairsWhatAPersonCallsTheSameCard_data()
    {
        QTest::addColumn<QStringList>("old");
        QTest::addColumn<QStringList>("fresh");
        QTest::addColumn<QStringList>("expected");

        // Each expected entry belongs to a fresh row: "trois|three" pairs with old row 2, "quatre"
        // is new, and old "deux" is left unused.
        QTest::newRow("unchanged, moved, added, deleted")
            << QStringList{"un|one", "deux|two", "trois|three"} << QStringList{"trois|three", "quatre|four", "un|one"}
            << QStringList{"2/same", "-", "0/same"};
        // The question changed while the answer stayed identical, so the pairing is made by the
        // answer.
        QTest::newRow("typo fixed in the question")
            << QStringList{"to recieve|recibir", "to eat|comer"} << QStringList{"to receive|recibir", "to eat|comer"}
            << QStringList{"0/answer", "1/same"};
        QTest::newRow("answer reworded") << QStringList{"la casa|the house", "el perro|the dog"}
                                         << QStringList{"la casa|the house (f.)", "el perro|the dog"}
                                         << QStringList{"0/question", "1/same"};
        // Only case, punctuation and a doubled space differ, which normalising removes.
        QTest::newRow("case and punctuation")
            << QStringList{"Thank you very much!|¡Muchas gracias!", "Thank you!|¡Gracias!"}
            << QStringList{"thank you very much|muchas  gracias", "thank you|gracias"}
            << QStringList{"0/normalised", "1/normalised"};
        // Accents and case are set aside, so "cafe|café" pairs with "Café|cafe".
        QTest::newRow("accents set aside")
            << QStringList{"cafe|coffee", "cafe|café"} << QStringList{"café|Coffee", "Café|cafe"}
            << QStringList{"0/normalised", "1/normalised"};
        // Both texts differ slightly, so only the edit rule can pair them.
        QTest::newRow("both texts with a typo")
            << QStringList{"the weather|el tiempo", "the wheel|la rueda"}
            << QStringList{"the wether|el tiempo.", "the wheel|la rueda"} << QStringList{"0/edit", "1/same"};
        QTest::newRow("both texts edited a little")
            << QStringList{"the weather today|el tiempo de hoy", "the wheel|la rueda"}
            << QStringList{"the wether today|el tiempo d hoy", "the wheel|la rueda"} << QStringList{"0/edit", "1/same"};
        // Fresh row 0 matches old row 1 exactly. That leaves old row 0 as the only remaining
        // "bank" card, so fresh row 1 pairs with it by question even though its answer changed.
        QTest::newRow("duplicate questions pair by their answers")
            << QStringList{"bank|la orilla (of a river)", "bank|el banco (money)"}
            << QStringList{"bank|el banco (money)", "bank|la orilla (of the river)"}
            << QStringList{"1/same", "0/question"};
        QTest::newRow("duplicate questions, both answers edited")
            << QStringList{"bank|la orilla (of a river)", "bank|el banco (money)"}
            << QStringList{"bank|el banco (for money)", "bank|la orilla (of the river)"}
            << QStringList{"1/edit", "0/edit"};
        // Two old cards share the question and neither answer matches, so the question alone pairs
        // nothing.
        QTest::newRow("duplicate question not unique is no match by question") << QStringList{"bank|shore",
            "bank|money"} << QStringList{"bank|riverside", "bank|cash"} << QStringList{"-", "-"};
        // Fresh row 1 is one edit from old row 1 in each text. Fresh row 0 is one and two edits
        // from old row 1, and two and two edits from old row 0. Since row 1 is the closer pair, it
        // takes old row 1 and row 0 gets old row 0.
        QTest::newRow("the closest pair first")
            << QStringList{"colour of the sky|blue sky", "colour of the sea|blue sea"}
            << QStringList{"colour of the se|blue s", "colour of the sea1|blue sea1"}
            << QStringList{"0/edit", "1/edit"};
        // Neither half of the split row is close enough to the old row to be called the same card.
        QTest::newRow("row split in two")
            << QStringList{"to be|ser, estar"} << QStringList{"to be (permanent)|ser", "to be (temporary)|estar"}
            << QStringList{"-", "-"};
        QTest::newRow("whole rewrite starts anew")
            << QStringList{"dog|perro", "cat|gato", "to run|correr"}
            << QStringList{"bird|pájaro", "fish|pez", "to swim|nadar"} << QStringList{"-", "-", "-"};
        // "ab" to "ac" is one edit, yet texts this short are not paired by edits.
        QTest::newRow("short words take no edit")
            << QStringList{"a|b", "ab|cd"} << QStringList{"x|y", "ac|ce"} << QStringList{"-", "-"};
        // Fresh row 2 "|x" stays new although old row 1 "|" is still free.
        QTest::newRow("empty texts") << QStringList{"|", "|", "q|"} << QStringList{"|", "q|", "|x"}
                                     << QStringList{"0/same", "2/same", "-"};
        // Each old card pairs at most once, so the third identical fresh row is new.
        QTest::newRow("same pairs first with first")
            << QStringList{"a|b", "a|b"} << QStringList{"a|b", "a|b", "a|b"} << QStringList{"0/same", "1/same", "-"};
    }
    void pairsWhatAPersonCallsTheSameCard()
    {
        QFETCH(QStringList, old);
        QFETCH(QStringList, fresh);
        QFETCH(QStringList, expected);
        QCOMPARE(described(CardMatching::match(cards(old), cards(fresh), Mode::Edited)), expected);
    }

    // The exact rule pairs only the same question and answer.
    void exactPairsOnlyTheSamePair()
    {
        const Deck old = cards({"un|one", "deux|two", "b|2"});
        const Deck fresh = cards({"deux|two (edited)", "b|2 ", "un|one"});
        // Exact mode treats the trailing space in "2 " as a difference, so that row stays new.
        QCOMPARE(described(CardMatching::match(old, fresh, Mode::Exact)), (QStringList{"-", "-", "0/same"}));
    }

    void keepsTheCountsOfPairedCards()
    {
        Deck old = cards({"to recieve|recibir", "gone|card"});
        old[0][CardField::RightCount] = QStringLiteral("7");
        // The count is copied as it stands, even when it is not a number.
        old[0][CardField::WrongCount] = QStringLiteral("x");
        Deck fresh = cards({"new|card", "to receive|recibir"});
        fresh[1][CardField::PicturePath] = QStringLiteral("image1.jpeg");
        // keepCounts copies the right and wrong counts of each paired old card into its fresh
        // card, keeps the fresh picture, and leaves unpaired cards at 0.
        CardMatching::keepCounts(old, fresh, CardMatching::match(old, fresh, Mode::Edited));
        QCOMPARE(fresh, (Deck{{"new", "card", "0", "0", ""}, {"to receive", "recibir", "7", "x", "image1.jpeg"}}));
    }

    void distanceWithinALimit_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("distance");
        // When the true distance is above the limit, the result is limit plus one; "outside the
        // band" shows this, as reversed eight-letter text gives 4 with a limit of 3.
        QTest::newRow("equal") << "kitten"
                               << "kitten" << 2 << 0;
        QTest::newRow("classic") << "kitten"
                                 << "sitting" << 3 << 3;
        QTest::newRow("past the limit") << "kitten"
                                        << "sitting" << 2 << 3;
        QTest::newRow("empty") << ""
                               << "abc" << 3 << 3;
        QTest::newRow("insertion at the end") << "abc"
                                              << "abcd" << 1 << 1;
        QTest::newRow("insertion at the start") << "abc"
                                                << "xabc" << 1 << 1;
        // Swapping two neighbouring letters costs two edits, not one.
        QTest::newRow("transposition") << "recieve"
                                       << "receive" << 2 << 2;
        QTest::newRow("outside the band") << "abcdefgh"
                                          << "hgfedcba" << 3 << 4;
        QTest::newRow("beyond the plane") << "a😀b"
                                          << "a😁b" << 1 << 1;
    }
    void distanceWithinALimit()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, limit);
        QFETCH(int, distance);
        QCOMPARE(TextLikeness::distanceWithin(TextLikeness::prepare(a), TextLikeness::prepare(b), limit), distance);
        // Swapping the arguments must give the same result.
        QCOMPARE(TextLikeness::distanceWithin(TextLikeness::prepare(b), TextLikeness::prepare(a), limit), distance);
    }

    // Ten thousand rows, each moved and each with a typo in its question
    // and its answer, find their cards.
    void tenThousandEditedRows()
    {
        Deck old;
        Deck fresh;
        for (int i = 0; i < 10000; ++i) {
            old.push_back({QStringLiteral("question number %1 about things").arg(i),
                QStringLiteral("answer %1 of some length").arg(i), QString::number(i), QStringLiteral("1"), QString()});
        }
        for (int i = 9999; i >= 0; --i) {
            // Fresh rows run in reverse order, with a letter dropped from each text, so fresh row
            // f can only reach old row 9999 - f through the edit rule.
            fresh.push_back({QStringLiteral("question numbr %1 about things").arg(i),
                QStringLiteral("answer %1 of sme length").arg(i), QStringLiteral("0"), QStringLiteral("0"), QString()});
        }
        const CardMatching::Pairing pairing = CardMatching::match(old, fresh, Mode::Edited);
        for (int f = 0; f < 10000; ++f)
            QCOMPARE(pairing.oldCard[std::size_t(f)], 9999 - f);
    }
};

QTEST_GUILESS_MAIN(CardMatchingTest)
#include "CardMatchingTest.moc"
