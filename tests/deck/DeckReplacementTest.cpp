// What a writer of a deck killed at each step of replacing it leaves, and
// what the next writer (or reader) makes of it: the old pair before the
// marker, the new pair once it stands, and nothing else beside them. And one
// writer at a time.

#include "storage/DeckReplacement.h"
#include "objectstream/ObjectStream.h"
#include "storage/DeckFile.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const Deck oldDeck{{"old", "card", "3", "1", ""}};
const Deck newDeck{{"new", "card", "0", "0", ""}};

bool put(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

}

class DeckReplacementTest : public QObject {
    Q_OBJECT

private slots:
    void killedWriterIsFinishedOrCleared_data()
    {
        // What stands after the kill, in the order the steps make it:
        // d = deck, D = new deck aside, p = pictures, P = new pictures
        // aside, m = marker, o = old pictures moved out; and the pair that
        // must result (true: the new one).
        QTest::addColumn<QString>("left");
        QTest::addColumn<bool>("newPair");
        QTest::newRow("pictures written aside") << "d p P" << false;
        QTest::newRow("deck written aside") << "d D p P" << false;
        QTest::newRow("marked") << "d D p P m" << true;
        QTest::newRow("old pictures moved out") << "d D P m o" << true;
        QTest::newRow("new pictures in place") << "d D p' m o" << true;
        QTest::newRow("new deck in place") << "d' p' m o" << true;
        QTest::newRow("old pictures gone") << "d' p' m" << true;
    }

    void killedWriterIsFinishedOrCleared()
    {
        QFETCH(QString, left);
        QFETCH(bool, newPair);
        QTemporaryDir dir;
        const QString deck = dir.filePath("Mine.flashcards");
        const QString pictures = DeckReplacement::pictureFolderOf(deck);
        const QStringList parts = left.split(' ');
        const auto has = [&parts](const char* part) { return parts.contains(QLatin1String(part)); };
        if (has("d"))
            QVERIFY(put(deck, objectstream::writeDeck(oldDeck)));
        if (has("d'"))
            QVERIFY(put(deck, objectstream::writeDeck(newDeck)));
        if (has("D"))
            QVERIFY(put(deck + ".incoming", objectstream::writeDeck(newDeck)));
        if (has("p"))
            QVERIFY(put(pictures + "/image1.jpeg", "old picture"));
        if (has("p'"))
            QVERIFY(put(pictures + "/image1.jpeg", "new picture"));
        if (has("P"))
            QVERIFY(put(pictures + ".incoming/image1.jpeg", "new picture"));
        if (has("o"))
            QVERIFY(put(pictures + ".outgoing/image1.jpeg", "old picture"));
        if (has("m"))
            QVERIFY(put(deck + ".replacing", QByteArray()));

        // A reader finishes what was marked; a writer also clears the rest.
        const Result<Deck> read = DeckFile::read(deck);
        QVERIFY2(read, qPrintable(read.reason()));
        QCOMPARE(read.value(), newPair ? newDeck : oldDeck);
        QCOMPARE(bytesOf(pictures + "/image1.jpeg"), QByteArray(newPair ? "new picture" : "old picture"));
        {
            const auto writer = DeckReplacement::begin(deck, DeckReplacement::Pictures::Replaced, 0);
            QVERIFY2(writer, qPrintable(writer.reason()));
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            (QStringList{"Mine.flashcards", "Quillory_images"}));
        QCOMPARE(
            QDir(dir.filePath("Quillory_images")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{"Mine.flashcards_images"});
        QCOMPARE(read.value(), DeckFile::read(deck).value());
    }

    // A second writer waits for the first and is then refused with the
    // reason; the first is not disturbed, and once it is done the next one
    // is let in.
    void oneWriterAtATime()
    {
        QTemporaryDir dir;
        const QString deck = dir.filePath("Mine.flashcards");
        QVERIFY(DeckFile::write(deck, oldDeck));
        auto first = DeckReplacement::begin(deck, DeckReplacement::Pictures::Replaced, 0);
        QVERIFY(first);
        const Result<void> refused = DeckFile::write(deck, newDeck, 100);
        QVERIFY(!refused);
        QVERIFY2(refused.reason().startsWith("another program is writing this deck ("), qPrintable(refused.reason()));
        QCOMPARE(refused.unwritable(), deck);
        QVERIFY(first.value()->commit(newDeck));
        first.value().reset();
        QVERIFY(DeckFile::write(deck, oldDeck, 0));
        QCOMPARE(DeckFile::read(deck).value(), oldDeck);
    }

    // A writer killed between making the lock file and writing its name in
    // it leaves an empty lock: while it is new it may be a live writer's,
    // once it is old it holds the deck for nobody.
    void namelessLockGoesStale()
    {
        QTemporaryDir dir;
        const QString deck = dir.filePath("Mine.flashcards");
        QVERIFY(DeckFile::write(deck, oldDeck));
        QVERIFY(put(deck + ".lock", QByteArray()));
        QVERIFY(!DeckFile::write(deck, newDeck, 0));
        QCOMPARE(DeckFile::read(deck).value(), oldDeck);

        QFile lock(deck + ".lock");
        QVERIFY(lock.open(QIODevice::ReadWrite));
        QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        lock.close();
        QVERIFY(DeckFile::write(deck, newDeck, 1000));
        QCOMPARE(DeckFile::read(deck).value(), newDeck);
        QVERIFY(!QFileInfo::exists(deck + ".lock"));
    }

    // A writer killed while it took away a stale lock leaves that step's
    // guard, and one killed while taking away such a guard leaves a longer
    // one: the next writer clears them all, whatever the deck's name holds.
    void guardsLeftByKilledWritersAreCleared()
    {
        QTemporaryDir dir;
        const QString deck = dir.filePath("[x] Mine*.flashcards");
        QVERIFY(DeckFile::write(deck, oldDeck));
        QProcess gone;
        gone.start(QStringLiteral("true"), QStringList());
        QVERIFY(gone.waitForStarted());
        const QByteArray deadHolder = QByteArray::number(gone.processId()) + "\nquillory-deck\n\n";
        QVERIFY(gone.waitForFinished());
        QVERIFY(put(deck + ".lock.rmlock", deadHolder));
        QVERIFY(put(deck + ".lock.rmlock.rmlock.rmlock", deadHolder));
        QVERIFY(DeckFile::write(deck, newDeck, 0));
        QCOMPARE(DeckFile::read(deck).value(), newDeck);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"[x] Mine*.flashcards"});
    }
};

QTEST_GUILESS_MAIN(DeckReplacementTest)
#include "DeckReplacementTest.moc"
