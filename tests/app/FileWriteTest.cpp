// Replacing a file whole when the disk fills up part way: the old file stays
// as it was, no temporary file is left, and the reason is the system's.

#include "core/FileWrite.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#if defined(Q_OS_UNIX)
#include <csignal>
#include <sys/resource.h>
#endif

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
#if defined(Q_OS_UNIX)
        QFETCH(int, newSize);
        QTemporaryDir dir;
        const QString path = dir.filePath("deck.flashcards");
        const QByteArray old(300, 'o');
        QString error;
        QVERIFY2(writeFileWhole(path, old, error), qPrintable(error));

        // Files of this process may not grow past 100 bytes: a disk that
        // fills up part way, without the signal that would end the process.
        rlimit before{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = before;
        limited.rlim_cur = 100;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        const bool written = writeFileWhole(path, QByteArray(newSize, 'n'), error);
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, handler);

        QVERIFY(!written);
        QCOMPARE(error, QStringLiteral("File too large"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"deck.flashcards"});
#else
        QSKIP("a full disk is brought about with a file size limit, which this system lacks");
#endif
    }
};

QTEST_GUILESS_MAIN(FileWriteTest)
#include "FileWriteTest.moc"
