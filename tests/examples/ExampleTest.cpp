/*
 * Checks that the example deck, copied with the whole examples folder into a temporary directory,
 * still finds its pictures from there, and that it equals what DocumentCards builds from the
 * example document. Before each test, init copies every file under the examples folder into `copy`
 * and then makes an empty second temporary directory the working directory. Because of that, only
 * paths resolved against the deck file itself can succeed. committedDeck reads the copied deck.
 * Both tests start from it: one resolves each stored picture path through Platform, and the other
 * rebuilds the deck with Posix-style paths and compares it card by card.
 */
#include "core/Platform.h"
#include "exchange/DocumentCards.h"
#include "storage/DeckFile.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

// The example must work from wherever a clone or a copy of it lands, and
// its deck must be the one Create makes from its document.
class ExampleTest : public QObject {
    Q_OBJECT

    const QString examples = qEnvironmentVariable("QUILLORY_SOURCE_DIR") + QStringLiteral("/examples");
    QTemporaryDir copy;
    // Made the working directory in init and kept empty, so a relative path that is not resolved
    // against the deck file finds nothing.
    QTemporaryDir elsewhere;

    Deck committedDeck()
    {
        const Result<Deck> deck = DeckFile::read(copy.filePath(QStringLiteral("Spanish verbs.flashcards")));
        // A deck that fails to read becomes an empty Deck, so the failure shows up as a size
        // mismatch in the tests that call this.
        return deck.ok() ? deck.value() : Deck();
    }

private slots:
    void init()
    {
        QDirIterator files(examples, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString source = files.next();
            // relativeFilePath keeps the subfolder layout, so a file at examples/a/b.png lands at
            // copy/a/b.png.
            const QString target = copy.filePath(QDir(examples).relativeFilePath(source));
            QVERIFY(QDir().mkpath(QFileInfo(target).path()));
            // init runs before every test, while `copy` lives as long as the test object, and
            // QFile::copy will not overwrite, so the file copied for the previous test is removed
            // first.
            QFile::remove(target);
            QVERIFY(QFile::copy(source, target));
        }
        // Nothing may be found relative to the working directory by chance.
        QVERIFY(QDir::setCurrent(elsewhere.path()));
    }

    void copiedDeckFindsItsPictures()
    {
        const Deck deck = committedDeck();
        QCOMPARE(int(deck.size()), 6);
        const QString deckFile = copy.filePath(QStringLiteral("Spanish verbs.flashcards"));
        QStringList found;
        for (const Card& card : deck) {
            const QString stored = card[CardField::PicturePath];
            if (stored.isEmpty())
                continue;
            QVERIFY2(QDir::isRelativePath(stored), qPrintable(stored));
            // The path is resolved from the copied deck file's location, not from the working
            // directory, so it must land inside `copy`.
            const QString resolved = Platform::resolvePicturePath(stored, deckFile, Platform::current());
            QVERIFY2(resolved.startsWith(copy.path()), qPrintable(resolved));
            QVERIFY2(!QImage(resolved).isNull(), qPrintable(resolved));
            found << card[CardField::Question];
        }
        QCOMPARE(found, (QStringList{QStringLiteral("to burn"), QStringLiteral("?")}));
    }

    // Create in the copy gives the same cards, the same pictures, and the
    // same picture paths but for the folder they start from.
    void deckIsWhatCreateMakes()
    {
        const Deck committed = committedDeck();
        const QString document = QStringLiteral("Spanish verbs.docx");
        const QString pictures = DocumentCards::pictureFolder(copy.path(), document);
        // Posix style gives forward-slash picture paths, the form the committed deck stores.
        const Result<Deck> created = DocumentCards::read(copy.filePath(document), pictures, Platform::Style::Posix);
        QVERIFY2(created.ok(), qPrintable(created.reason()));
        QCOMPARE(created.value().size(), committed.size());
        for (std::size_t i = 0; i < committed.size(); ++i) {
            Card expected = committed[i];
            QString& picture = expected[CardField::PicturePath];
            if (!picture.isEmpty()) {
                QFile made(copy.filePath(picture));
                QFile kept(examples + QLatin1Char('/') + picture);
                QVERIFY(made.open(QIODevice::ReadOnly) && kept.open(QIODevice::ReadOnly));
                QCOMPARE(made.readAll(), kept.readAll());
                // Created cards hold picture paths inside `copy`, while the committed deck holds
                // relative ones, so the expected path is joined to `copy` before the cards are
                // compared.
                picture = copy.filePath(picture);
            }
            QCOMPARE(created.value()[i], expected);
        }
    }
};

QTEST_GUILESS_MAIN(ExampleTest)
#include "ExampleTest.moc"
