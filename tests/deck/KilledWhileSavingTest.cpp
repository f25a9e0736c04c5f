// A program killed at a random moment while it saves a large deck and the
// settings, many times over: after each kill both files hold either their
// old or their new content, whole. Beside the deck a kill may leave its
// lock and the new deck written aside, which the next writer clears; beside
// the settings, the rare link of QSaveFile's replace step.

#include "SaveLoopContents.h"

#include "objectstream/ObjectStream.h"
#include "storage/DeckFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}

class KilledWhileSavingTest : public QObject {
    Q_OBJECT

private slots:
    void everyKillLeavesOldOrNew()
    {
        const QByteArray decks[2]
            = {objectstream::writeDeck(SaveLoopContents::deck(0)), objectstream::writeDeck(SaveLoopContents::deck(1))};
        const QByteArray settings[2] = {objectstream::writeSettings(SaveLoopContents::settings(0)),
            objectstream::writeSettings(SaveLoopContents::settings(1))};
        QTemporaryDir dir;
        const QString deckFile = dir.filePath("large.flashcards");
        const QString settingsFile = dir.filePath("config.dat");
        QVERIFY(writeFile(deckFile, decks[0]) && writeFile(settingsFile, settings[0]));

        // Kills go on for a few seconds, each at a random moment in the
        // first saves; the bounds keep the test short on a slow machine.
        QElapsedTimer clock;
        clock.start();
        int kills = 0;
        QStringList leftovers;
        while (kills < 200 && (clock.elapsed() < 4000 || kills < 20) && clock.elapsed() < 60000) {
            QProcess loop;
            loop.start(QStringLiteral(SAVE_LOOP_PATH), {deckFile, settingsFile});
            QVERIFY2(loop.waitForReadyRead(30000), qPrintable(loop.errorString()));
            // Waiting for an end that does not come is the random moment.
            QVERIFY2(!loop.waitForFinished(int(QRandomGenerator::global()->bounded(120))),
                qPrintable(QString::fromLocal8Bit(loop.readAllStandardError())));
            loop.kill();
            QVERIFY(loop.waitForFinished(30000));
            ++kills;

            const QByteArray deck = contentOf(deckFile);
            QVERIFY2(deck == decks[0] || deck == decks[1],
                qPrintable(QStringLiteral("kill %1: the deck file holds %2 other bytes").arg(kills).arg(deck.size())));
            const QByteArray config = contentOf(settingsFile);
            QVERIFY2(config == settings[0] || config == settings[1],
                qPrintable(QStringLiteral("kill %1: the settings file holds other bytes").arg(kills)));
            // QSaveFile replaces a file in two steps, a link of the new
            // content under a temporary name ("<file>.XXXXXX") and then
            // the rename over the file; a kill between the two leaves that
            // link. It is whole, and nothing else may ever be left.
            for (const QString& name :
                QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
                if (name == QLatin1String("config.dat") || name == QLatin1String("large.flashcards")
                    || name.startsWith(QLatin1String("large.flashcards.lock"))
                    || name == QLatin1String("large.flashcards.incoming"))
                    continue;
                static const QRegularExpression temporary(QStringLiteral("^(config\\.dat|qt_temp)\\.[A-Za-z0-9]{6}$"));
                QVERIFY2(temporary.match(name).hasMatch(),
                    qPrintable(QStringLiteral("kill %1 leaves %2").arg(kills).arg(name)));
                const QByteArray left = contentOf(dir.filePath(name));
                QVERIFY2(left == decks[0] || left == decks[1] || left == settings[0] || left == settings[1],
                    qPrintable(QStringLiteral("kill %1 leaves %2 with other bytes").arg(kills).arg(name)));
                if (!leftovers.contains(name))
                    leftovers << name;
            }
        }
        qInfo("%d kills survived, %d left a link of the replace step behind", kills, int(leftovers.size()));

        // The next writer of the deck clears what the last kill left beside it.
        QVERIFY(DeckFile::write(deckFile, SaveLoopContents::deck(0)));
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("large.flashcards*")}, QDir::AllEntries | QDir::Hidden),
            QStringList{QStringLiteral("large.flashcards")});

        // And both contents load.
        for (int which = 0; which < 2; ++which) {
            Deck deck;
            SettingsMap map;
            QString error;
            QVERIFY2(objectstream::readDeck(decks[which], deck, error), qPrintable(error));
            QVERIFY(deck == SaveLoopContents::deck(which));
            QVERIFY2(objectstream::readSettings(settings[which], map, error), qPrintable(error));
            QVERIFY(map == SaveLoopContents::settings(which));
        }
    }
};

QTEST_GUILESS_MAIN(KilledWhileSavingTest)
#include "KilledWhileSavingTest.moc"
