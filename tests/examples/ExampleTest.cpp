#include "core/Platform.h"
#include "deck/core/DeckFile.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

// The example deck must work from wherever a clone or a copy of it lands:
// its pictures are found beside it, whatever the working directory.
class ExampleTest : public QObject {
    Q_OBJECT

private slots:
    void copiedExampleFindsItsPictures()
    {
        const QString examples = qEnvironmentVariable("QUILLORY_SOURCE_DIR") + QStringLiteral("/examples");
        QTemporaryDir copy;
        QDirIterator files(examples, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString source = files.next();
            const QString target = copy.filePath(QDir(examples).relativeFilePath(source));
            QVERIFY(QDir().mkpath(QFileInfo(target).path()));
            QVERIFY(QFile::copy(source, target));
        }
        QTemporaryDir elsewhere;
        QVERIFY(QDir::setCurrent(elsewhere.path()));

        Deck deck;
        QString error;
        const QString deckFile = copy.filePath(QStringLiteral("Spanish verbs.flashcards"));
        QCOMPARE(DeckFile::read(deckFile, deck, error), DeckFile::ReadStatus::Ok);
        QStringList found;
        for (const Card& card : deck) {
            const QString stored = card[CardField::PicturePath];
            if (stored.isEmpty())
                continue;
            QVERIFY2(QDir::isRelativePath(stored), qPrintable(stored));
            const QString resolved = Platform::resolvePicturePath(stored, deckFile, Platform::current());
            QVERIFY2(resolved.startsWith(copy.path()), qPrintable(resolved));
            QVERIFY2(!QImage(resolved).isNull(), qPrintable(resolved));
            found << card[CardField::Question];
        }
        QCOMPARE(found, (QStringList{QStringLiteral("to burn"), QStringLiteral("?")}));
    }
};

QTEST_GUILESS_MAIN(ExampleTest)
#include "ExampleTest.moc"
