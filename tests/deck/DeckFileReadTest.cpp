// A deck file is read as it comes, through a bounded buffer, and only an
// unusual or faulty one is then read whole: either way the deck, or the
// reason for refusing the file, is what reading the whole file gives.

#include "objectstream/ObjectStream.h"
#include "storage/DeckFile.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Cards of a few hundred bytes each, some texts non-ASCII.
Deck deckOf(int cards)
{
    Deck deck;
    for (int i = 0; i < cards; ++i)
        deck.push_back({QStringLiteral("Frage %1: wie heißt das Wort für „%1“? ").arg(i).repeated(3),
            QStringLiteral("Answer %1").arg(i), QString::number(i % 4), QStringLiteral("0"),
            i % 5 == 0 ? QStringLiteral("C:\\images\\picture%1.jpeg").arg(i) : QString()});
    return deck;
}

}

class DeckFileReadTest : public QObject {
    Q_OBJECT

private slots:
    void sameAsWholeReading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("accepted");
        // More than the buffer holds, so that opcodes and texts fall across
        // its refills.
        const QByteArray large = objectstream::writeDeck(deckOf(15000));
        QVERIFY(large.size() > 2 * (1 << 20));
        QTest::newRow("a deck of several buffers") << large << true;
        QTest::newRow("a text longer than the buffer") << objectstream::writeDeck(
            Deck{{QString(3 << 20, QLatin1Char('x')), QStringLiteral("é"), QStringLiteral("0"), QStringLiteral("0"),
                QString()}}) << true;
        QTest::newRow("empty deck") << objectstream::writeDeck(Deck()) << true;
        // Unusual past the first buffer: a card that is the first one again,
        // through the memo, which the general reader accepts.
        QTest::newRow("a shared card at the end") << large.chopped(1)
                + QByteArray("h\x01"
                             "a.",
                    4) << true;
        QTest::newRow("cut in its last buffer") << large.chopped(100) << false;
        QTest::newRow("cut in its first buffer") << large.left(5000) << false;
        QTest::newRow("a frame that reaches past the end") << large.left(70000) << false;
        QTest::newRow("empty file") << QByteArray() << false;
        QTest::newRow("not a stream") << QByteArray("question;answer\n") << false;
        Deck fourTexts = deckOf(3);
        QByteArray fourTextCards = objectstream::writeDeck(fourTexts);
        // The third card's picture path, an empty text, taken out.
        const int lastEmpty = fourTextCards.lastIndexOf(QByteArray("\x8c\x00", 2));
        QVERIFY(lastEmpty > 0);
        QTest::newRow("a card of four texts") << fourTextCards.remove(lastEmpty, 2) << false;
    }
    void sameAsWholeReading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Deck.flashcards"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();

        Deck whole;
        QString error;
        const bool wholeAccepts = objectstream::readDeck(bytes, whole, error);
        const Result<Deck> read = DeckFile::read(path);
        QCOMPARE(wholeAccepts, accepted);
        QCOMPARE(read.ok(), wholeAccepts);
        if (wholeAccepts)
            QVERIFY(read.value() == whole);
        else
            QCOMPARE(read.reason(), QStringLiteral("is not a flashcards file: ") + error);
    }

    void missingFile()
    {
        QTemporaryDir dir;
        const Result<Deck> read = DeckFile::read(dir.filePath(QStringLiteral("None.flashcards")));
        QVERIFY(!read);
        QVERIFY2(read.reason().startsWith(QStringLiteral("cannot be read: ")), qPrintable(read.reason()));
    }
};

QTEST_GUILESS_MAIN(DeckFileReadTest)
#include "DeckFileReadTest.moc"
