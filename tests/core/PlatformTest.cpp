/*
 * Tests the Platform helpers with an explicit Style, so both Windows and Posix behaviour are
 * checked on any host. The tests cover the default folder, native separators, the headless GUI
 * platform name, the xvfb-run command line and picture-path resolution. The picture tests build a
 * real temporary deck folder holding one existing picture, because the expected results depend on
 * which paths exist.
 */
#include "core/Platform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Platform::Style;
// Lets Style be used as a QTest data column.
Q_DECLARE_METATYPE(Platform::Style)

class PlatformTest : public QObject {
    Q_OBJECT

private slots:
    void defaultDirectory()
    {
        QCOMPARE(Platform::defaultDirectory(Style::Windows), QStringLiteral("C:/"));
        // The Posix default is the user's home folder and never a drive letter.
        QCOMPARE(Platform::defaultDirectory(Style::Posix), QDir::homePath());
        QVERIFY(!Platform::defaultDirectory(Style::Posix).contains(QStringLiteral("C:")));
    }

    void nativePath()
    {
        QCOMPARE(Platform::nativePath(QStringLiteral("C:/Docs/Verbs.docx"), Style::Windows),
            QStringLiteral("C:\\Docs\\Verbs.docx"));
        QCOMPARE(Platform::nativePath(QStringLiteral("/home/ann/Verbs.docx"), Style::Posix),
            QStringLiteral("/home/ann/Verbs.docx"));
    }

    void headlessGuiPlatform()
    {
        QCOMPARE(Platform::headlessGuiPlatform(Style::Windows), QByteArray());
        // Windows needs no platform name. Posix asks for "offscreen".
        QCOMPARE(Platform::headlessGuiPlatform(Style::Posix), QByteArray("offscreen"));
    }

    void commandWithoutDisplay_data()
    {
        QTest::addColumn<QString>("invokedAs");
        QTest::addColumn<QString>("command");
        QTest::newRow("found on the PATH") << "quillory"
                                           << "xvfb-run -a quillory";
        QTest::newRow("from the build folder") << "build/src/quillory"
                                               << "xvfb-run -a build/src/quillory";
        QTest::newRow("beside the user") << "./quillory"
                                         << "xvfb-run -a ./quillory";
        QTest::newRow("absolute") << "/opt/q/bin/quillory"
                                  << "xvfb-run -a /opt/q/bin/quillory";
        // A path with blanks or quotes is single-quoted, and each embedded ' becomes '\'' (close
        // the quote, an escaped quote, reopen the quote). Plainer paths are passed bare.
        QTest::newRow("blanks and quotes") << "../my build/ann's quillory"
                                           << "xvfb-run -a '../my build/ann'\\''s quillory'";
    }

    void commandWithoutDisplay()
    {
        QFETCH(QString, invokedAs);
        QFETCH(QString, command);
        QCOMPARE(Platform::commandWithoutDisplay(invokedAs), command);
    }

    void resolvePicturePath_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<Style>("style");
        QTest::addColumn<QString>("expected"); // relative to the deck folder; "=" means as stored

        // Only the part from Quillory_images onward is kept and looked for in the deck's folder,
        // where image2.jpeg exists.
        QTest::newRow("windows path of a moved deck, read here")
            << "C:\\Users\\ann\\Quillory_images\\verbs.flashcards_images\\image2.jpeg" << Style::Posix
            << "Quillory_images/verbs.flashcards_images/image2.jpeg";
        QTest::newRow("windows path of a moved deck, read on windows")
            << "D:\\old\\Quillory_images\\verbs.flashcards_images\\image2.jpeg" << Style::Windows
            << "Quillory_images/verbs.flashcards_images/image2.jpeg";
        QTest::newRow("posix path of a moved deck")
            << "/old/place/Quillory_images/verbs.flashcards_images/image2.jpeg" << Style::Posix
            << "Quillory_images/verbs.flashcards_images/image2.jpeg";
        QTest::newRow("path relative to the deck's folder")
            << "Quillory_images/verbs.flashcards_images/image2.jpeg" << Style::Posix
            << "Quillory_images/verbs.flashcards_images/image2.jpeg";
        // No image9.jpeg exists in the deck's folder, so the stored path is returned unchanged.
        QTest::newRow("missing everywhere stays as stored")
            << "C:\\x\\Quillory_images\\verbs.flashcards_images\\image9.jpeg" << Style::Posix << "=";
        QTest::newRow("a bare name stays as stored") << "image2.jpeg" << Style::Posix << "=";
        QTest::newRow("empty means no picture") << "" << Style::Posix << "=";
    }

    void resolvePicturePath()
    {
        QFETCH(QString, stored);
        QFETCH(Style, style);
        QFETCH(QString, expected);

        QTemporaryDir deckFolder;
        QVERIFY(QDir(deckFolder.path()).mkpath(QStringLiteral("Quillory_images/verbs.flashcards_images")));
        // Creates an empty image2.jpeg so that rows naming it can be found.
        QFile picture(deckFolder.filePath(QStringLiteral("Quillory_images/verbs.flashcards_images/image2.jpeg")));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.close();

        const QString deckFile = deckFolder.filePath(QStringLiteral("verbs.flashcards"));
        const QString resolved = Platform::resolvePicturePath(stored, deckFile, style);
        if (expected == QLatin1String("=")) {
            // For the Windows style, "as stored" means with backslashes turned into slashes. For
            // Posix it is the exact string.
            const QString asStored = style == Style::Windows ? QString(stored).replace('\\', '/') : stored;
            QCOMPARE(resolved, asStored);
        } else {
            QCOMPARE(resolved, deckFolder.filePath(expected));
        }
    }

    void existingPathIsUsedAsItIs()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Quillory_images/a.flashcards_images/image1.jpeg"));
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile(path).open(QIODevice::WriteOnly);
        // A path that exists is returned as it is, even though the deck lies elsewhere.
        QCOMPARE(Platform::resolvePicturePath(path, QStringLiteral("/elsewhere/b.flashcards"), Style::Posix), path);
    }
};

// No window is needed, so the test runs without a GUI.
QTEST_GUILESS_MAIN(PlatformTest)
#include "PlatformTest.moc"
