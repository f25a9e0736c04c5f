// Replacing a file whole when the disk fills up part way: the old file stays
// as it was, no temporary file is left, and the reason is the system's.

#include "core/FileWrite.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class FileWriteTest : public QObject {
    Q_OBJECT

private slots:
    void fullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("newSize");
        // Small enough to wait in a write buffer, and large enough not to.
        QTest::newRow("200 bytes") << 200;
        QTest::newRow("1 MiB") << (1 << 20);
    }
    void fullDiskKeepsTheOldFile()
    {
        if (!FileSizeLimit::available())
            QSKIP("a full disk is brought about with a file size limit, which this system lacks");
        QFETCH(int, newSize);
        QTemporaryDir dir;
        const QString path = dir.filePath("deck.flashcards");
        const QByteArray old(300, 'o');
        const Result<void> first = writeFileWhole(path, [&old] { return old; });
        QVERIFY2(first.ok(), qPrintable(first.reason()));

        const Result<void> written = [&] {
            const FileSizeLimit limited(100);
            return writeFileWhole(path, [newSize] { return QByteArray(newSize, 'n'); });
        }();

        QVERIFY(!written.ok());
        QCOMPARE(written.reason(), QStringLiteral("File too large"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{"deck.flashcards"});
    }
};

QTEST_GUILESS_MAIN(FileWriteTest)
#include "FileWriteTest.moc"
