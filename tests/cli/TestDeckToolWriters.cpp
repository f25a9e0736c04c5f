// quillory-deck as one of several writers of a deck: killed at any moment
// while it replaces a deck and its pictures, and run twice at once. The
// number of runs is bounded, so the test stays short on a slow machine.

#include "cli/DeckToolRun.h"
#include "docx/DocxFixture.h"
#include "storage/DeckFile.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace Wml;

namespace {

// Every deck built here has exactly this many cards and picture files, and wholePair checks for
// both counts.
constexpr int picturesPerDeck = 200;

// A document of picturesPerDeck rows, each with a picture: the questions
// start with `letter` and every picture holds pictureBytes(`picture`).
bool writeDocument(const QString& path, const QString& letter, int picture)
{
    QString xml;
    for (int i = 0; i < picturesPerDeck; ++i)
        xml += row(cell(letter + QString::number(i)) + cell("answer")
            + QStringLiteral("<w:tc>%1</w:tc>").arg(paragraph(drawing(QStringLiteral("rIdPic%1").arg(picture)))));
    return DocxFixture(table(xml)).write(path);
}

QStringList entriesOf(const QString& folder)
{
    // System is included so that special entries such as broken links are listed too. Sorting by
    // name keeps the lists in a fixed order for comparison.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// The caller owns the returned process. The tests hold it in a unique_ptr.
QProcess* startTool(const QStringList& arguments, const QString& folder)
{
    auto* process = new QProcess;
    process->setWorkingDirectory(folder);
    process->start(QStringLiteral(QUILLORY_DECK_TOOL), arguments);
    return process;
}

}

// The fields are set once in initTestCase and shared by both tests, which update the same deck
// over and over.
class TestDeckToolWriters : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    QString deckFile;
    QString pictures;
    QString documents[2];
    qint64 runMs = 0; // how long one whole update takes here

    // The deck and its pictures are one of the two pairs, whole; returns
    // which, or -1 with the reason in `why`.
    int wholePair(QString& why) const
    {
        const Result<Deck> read = DeckFile::read(deckFile);
        if (!read) {
            why = read.reason();
            return -1;
        }
        const Deck& deck = read.value();
        if (deck.size() != picturesPerDeck) {
            why = QStringLiteral("%1 cards").arg(deck.size());
            return -1;
        }
        const int which = deck.front()[CardField::Question].startsWith('a') ? 0 : 1;
        if (entriesOf(pictures).size() != picturesPerDeck) {
            why = QStringLiteral("%1 pictures").arg(entriesOf(pictures).size());
            return -1;
        }
        for (const Card& card : deck) {
            if (!card[CardField::Question].startsWith(which == 0 ? 'a' : 'b')) {
                why = QStringLiteral("cards of both documents");
                return -1;
            }
            if (fileBytes(card[CardField::PicturePath]) != pictureBytes(which + 1)) {
                why = card[CardField::PicturePath] + QStringLiteral(" does not hold its picture");
                return -1;
            }
        }
        return which;
    }

private slots:
    void initTestCase();
    void init();
    void everyKillLeavesOldOrNewPair();
    void twoWritersAtOnce();
};

void TestDeckToolWriters::initTestCase()
{
    QVERIFY(folder.isValid());
    deckFile = folder.filePath("Mine.flashcards");
    pictures = folder.filePath("Quillory_images/Mine.flashcards_images");
    documents[0] = folder.filePath("a.docx");
    documents[1] = folder.filePath("b.docx");
    QVERIFY(writeDocument(documents[0], "a", 1));
    QVERIFY(writeDocument(documents[1], "b", 2));
    // A one-card starting deck, which the update in init replaces.
    QVERIFY(DeckFile::write(deckFile, {{"q", "a", "0", "0", ""}}));
}

// Every test starts from a.docx's pair. The duration of this run sets the range of the random kill
// times.
void TestDeckToolWriters::init()
{
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(runDeckTool({"update", deckFile, documents[0]}, folder.path()).exitCode, 0);
    runMs = clock.elapsed();
    QString why;
    QVERIFY2(wholePair(why) == 0, qPrintable(why));
}

void TestDeckToolWriters::everyKillLeavesOldOrNewPair()
{
    QElapsedTimer clock;
    clock.start();
    int kills = 0;
    int finished = 0;
    int next = 1;
    int settled[2] = {0, 0};
    // Stops at 60 kills. After 8 seconds it stops as soon as 15 kills are reached, and at 60
    // seconds it stops regardless.
    while (kills < 60 && (clock.elapsed() < 8000 || kills < 15) && clock.elapsed() < 60000) {
        std::unique_ptr<QProcess> update(startTool({"update", deckFile, documents[next]}, folder.path()));
        QVERIFY(update->waitForStarted(30000));
        // Any moment of a run, its start and its end included.
        if (update->waitForFinished(int(QRandomGenerator::global()->bounded(int(runMs) + 20)))) {
            ++finished;
        } else {
            update->kill();
            QVERIFY(update->waitForFinished(30000));
            ++kills;
        }
        QString why;
        const int which = wholePair(why);
        QVERIFY2(which >= 0, qPrintable(QStringLiteral("after kill %1: %2").arg(kills).arg(why)));
        ++settled[which];
        // The next run always writes the other document than the one that now stands.
        next = 1 - which;
    }
    // The next writer finishes or clears what the last kill left.
    QCOMPARE(runDeckTool({"update", deckFile, documents[next]}, folder.path()).exitCode, 0);
    QCOMPARE(entriesOf(folder.path()).join(QLatin1Char(',')),
        QStringLiteral("Mine.flashcards,Quillory_images,a.docx,b.docx"));
    QCOMPARE(entriesOf(folder.filePath("Quillory_images")), QStringList{"Mine.flashcards_images"});
    // After the final run, `next` names the document that now stands, so settled[next] counts the
    // times that document's pair stood after a run.
    qInfo("%d kills survived (%d runs ended first); the old pair stood %d times, the new %d", kills, finished,
        settled[1 - next], settled[next]);
}

void TestDeckToolWriters::twoWritersAtOnce()
{
    // Two updates to the same deck from different documents start together. Both must succeed and
    // leave one whole pair.
    for (int run = 0; run < 8; ++run) {
        std::unique_ptr<QProcess> first(startTool({"update", deckFile, documents[0]}, folder.path()));
        std::unique_ptr<QProcess> second(startTool({"update", deckFile, documents[1]}, folder.path()));
        for (QProcess* process : {first.get(), second.get()}) {
            QVERIFY(process->waitForFinished(120000));
            QVERIFY2(process->exitCode() == 0, process->readAllStandardError().constData());
        }
        QString why;
        QVERIFY2(wholePair(why) >= 0, qPrintable(QStringLiteral("run %1: %2").arg(run + 1).arg(why)));
        QCOMPARE(entriesOf(folder.path()).join(QLatin1Char(',')),
            QStringLiteral("Mine.flashcards,Quillory_images,a.docx,b.docx"));
        QCOMPARE(entriesOf(folder.filePath("Quillory_images")), QStringList{"Mine.flashcards_images"});
    }
    qInfo("8 runs of two writers at once: each deck whole with its %d pictures", picturesPerDeck);
}

QTEST_GUILESS_MAIN(TestDeckToolWriters)
#include "TestDeckToolWriters.moc"
