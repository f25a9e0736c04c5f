/*
 * Tests how the main window loads and saves its settings file, config.dat, kept in a data
 * directory under the current directory. On the first start, the window creates the file with
 * three keys. On later starts, it reads the file without writing it. It sets a malformed file
 * aside as config.dat.bad and falls back to defaults. If the directory cannot be created, it still
 * starts. The helpers read and write raw bytes and decode a file with objectstream::readSettings.
 */
#include "objectstream/ObjectStream.h"
#include "shell/MainWindow.h"
#include "support/TestWorkspace.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty bytes, so the comparisons that follow fail
    // instead of stopping the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void store(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

SettingsMap readBack(const QString& path)
{
    SettingsMap map;
    QString error;
    // An unreadable file gives an empty map and a warning that carries the reader's error. The
    // test's comparison then fails and shows the two maps.
    const bool read = objectstream::readSettings(contents(path), map, error);
    if (!read)
        qWarning() << "settings file unreadable:" << error;
    return map;
}

}

class SettingsTest : public QObject {
    Q_OBJECT

    TestWorkspace workspace;
    // Expected paths are built from the workspace, while the window uses the current directory.
    // firstStartCreatesTheFile reads the file through the workspace path, so it passes only when
    // both name the same place.
    QString dataDir() const { return workspace.path() + QStringLiteral("/data"); }
    QString configFile() const { return dataDir() + QStringLiteral("/config.dat"); }

private slots:
    // Removing the data directory before each test makes each one begin as a first start unless it
    // writes a file itself.
    void init() { QDir(dataDir()).removeRecursively(); }

    void firstStartCreatesTheFile()
    {
        MainWindow mw(1920, 1040);
        QCOMPARE(mw.datadir, QDir::currentPath() + QStringLiteral("/data"));
        QCOMPARE(mw.configfile, mw.datadir + QStringLiteral("/config.dat"));
        QCOMPARE(mw.flashcardsdir, QDir::homePath());

        SettingsMap expected;
        expected.set(QStringLiteral("datadir"), mw.datadir);
        expected.set(QStringLiteral("flashcardsdir"), QDir::homePath());
        expected.set(QStringLiteral("docxfilesdir"), QDir::homePath());
        QCOMPARE(mw.config, expected);
        QCOMPARE(readBack(configFile()), expected);
        // Creating the settings must also leave no path named "C:" in the workspace.
        QVERIFY(!QFileInfo::exists(workspace.file(QStringLiteral("C:"))));
    }

    void laterStartWritesNothingAndKeepsUnknownKeysInPlace()
    {
        // Besides the three known keys, the map holds keys the window does not use. One of them is
        // an integer of -9000000000, beyond 32 bits. All of them must survive a load and a save in
        // their order.
        SettingsMap saved;
        saved.set(QStringLiteral("datadir"), QStringLiteral("/somewhere/else/data"));
        saved.set(QStringLiteral("lessons"), qint64(7));
        saved.set(QStringLiteral("flashcardsdir"), QStringLiteral("/decks/"));
        saved.set(QStringLiteral("sound"), true);
        saved.set(QStringLiteral("big"), qint64(-9000000000));
        saved.set(QStringLiteral("docxfilesdir"), QStringLiteral("/docs"));
        QVERIFY(QDir().mkpath(dataDir()));
        const QByteArray bytes = objectstream::writeSettings(saved);
        store(configFile(), bytes);
        const QDateTime written = QFileInfo(configFile()).lastModified();

        MainWindow mw(1920, 1040);
        QCOMPARE(mw.config, saved);
        // The window's flashcardsdir field stays at the home directory even though the loaded map
        // names "/decks/".
        QCOMPARE(mw.flashcardsdir, QDir::homePath()); // the map's directory is not the start-up field
        QCOMPARE(contents(configFile()), bytes);
        // Unchanged bytes and an unchanged modification time together show that the file was not
        // rewritten at start-up.
        QCOMPARE(QFileInfo(configFile()).lastModified(), written);

        mw.config.set(QStringLiteral("flashcardsdir"), QStringLiteral("/other/"));
        // Changing one key and saving rewrites the map. Only that key differs from the saved map,
        // and it keeps its place.
        mw.SaveConfig();
        SettingsMap expected = saved;
        expected.set(QStringLiteral("flashcardsdir"), QStringLiteral("/other/"));
        QCOMPARE(readBack(configFile()), expected);
    }

    void malformedFileIsKeptAsideAndReplacedAtTheNextSave()
    {
        QVERIFY(QDir().mkpath(dataDir()));
        const QByteArray garbage("\x80\x04not a settings stream");
        store(configFile(), garbage);

        MainWindow mw(1920, 1040);
        // After the failure the map holds only the three defaults. The bad bytes are moved to
        // ".bad", so no config.dat is left. The problem text carries the stream reader's own
        // message.
        QCOMPARE(mw.config.size(), 3);
        QCOMPARE(mw.config.text(QStringLiteral("datadir")), mw.datadir);
        QCOMPARE(contents(configFile() + QStringLiteral(".bad")), garbage);
        QVERIFY(!QFileInfo::exists(configFile()));
        QVERIFY2(mw.configfileProblem.contains(QStringLiteral("opcode")), qPrintable(mw.configfileProblem));

        mw.SaveConfig();
        QCOMPARE(readBack(configFile()), mw.config);
    }

    void settingsFileOfTheWrongShapeCountsAsMalformed()
    {
        QVERIFY(QDir().mkpath(dataDir()));
        // A deck stream is well formed but is not a dictionary, so it is rejected in the same way
        // as garbage bytes.
        const QByteArray deck = objectstream::writeDeck(Deck{});
        store(configFile(), deck);
        MainWindow mw(1920, 1040);
        QCOMPARE(mw.config.size(), 3);
        QCOMPARE(contents(configFile() + QStringLiteral(".bad")), deck);
        QVERIFY2(mw.configfileProblem.contains(QStringLiteral("not a dictionary")), qPrintable(mw.configfileProblem));
    }

    void unwritableDataDirectoryStillStarts()
    {
        // A file where the data directory should be: nothing can be created
        // or written, and the program runs on with the map in memory.
        store(dataDir(), "in the way");
        MainWindow mw(1920, 1040);
        QCOMPARE(mw.config.size(), 3);
        // Saving fails quietly: the file standing in the way keeps its bytes, and
        // configfileProblem records the failure.
        mw.SaveConfig();
        QCOMPARE(contents(dataDir()), QByteArray("in the way"));
        QVERIFY(!mw.configfileProblem.isEmpty());
        // The blocking file is removed so that the next test's init finds nothing in the way.
        QFile::remove(dataDir());
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SettingsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "SettingsTest.moc"
