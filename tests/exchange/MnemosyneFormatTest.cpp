// Mnemosyne's tab-separated text: its line forms, its escapes, pictures
// beside the file, our export read back by us and by Mnemosyne itself.

#include "FormatTesting.h"
#include "support/Python.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace FormatTesting;

namespace {

// Folder of the source tree, taken from QUILLORY_SOURCE_DIR, holding the peer script and the
// checked-in export.
QString sourceDir()
{
    return qEnvironmentVariable("QUILLORY_SOURCE_DIR");
}

// Mnemosyne's importer run on `path`: each fact's fields as shown, or a
// reason to skip when Mnemosyne is not installed.
QJsonArray importedByMnemosyne(const QString& path)
{
    // Runs mnemosyne_peer.py with the Python from pythonPath() and waits up to two minutes. A
    // timeout aborts the whole run.
    QProcess python;
    python.start(pythonPath(),
        {sourceDir() + QStringLiteral("/tests/exchange/mnemosyne_peer.py"), QStringLiteral("import"), path});
    if (!python.waitForFinished(120000))
        qFatal("Mnemosyne's importer did not finish");
    // Exit code 3 is how the script reports that Mnemosyne is missing. The empty array it leads to
    // makes the caller skip.
    if (python.exitCode() == 3)
        return {};
    if (python.exitCode() != 0)
        qFatal("Mnemosyne's importer failed: %s", python.readAllStandardError().constData());
    // Only the last line of output is parsed as JSON, so anything printed before it during the
    // import is ignored.
    const QList<QByteArray> lines = python.readAllStandardOutput().trimmed().split('\n');
    return QJsonDocument::fromJson(lines.last()).array();
}

}

// All tests share one temporary folder, m_dir, whose pics/p.png is written once in initTestCase.
class MnemosyneFormatTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase() { written(m_dir.path(), QStringLiteral("pics/p.png"), "picture"); }

    void readsLines_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("cards");
        QTest::newRow("question and answer") << QByteArray("q\ta\nr\ts\n") << QStringList{"q|a|0|0|", "r|s|0|0|"};
        // With three or more fields, the first is the question and the third the answer. The
        // second and any fourth are dropped, as "a-BLAR" and "irregular" are.
        QTest::newRow("vocabulary: meaning is the answer")
            << QByteArray("hablar\ta-BLAR\tto speak\nir\teer\tto go\tirregular\n")
            << QStringList{"hablar|to speak|0|0|", "ir|to go|0|0|"};
        QTest::newRow("character references")
            << QByteArray("&#20013;\t&#x6587;\n") << QStringList{QString::fromUtf8("中|文|0|0|")};
        // <br> becomes a line break and other tags are stripped. A lone "<" or "&" that forms no
        // tag or reference stays as written.
        QTest::newRow("line breaks and markup")
            << QByteArray("a<br>b\t<b>bold</b> a < b & c\n") << QStringList{"a\nb|bold a < b & c|0|0|"};
        // Trailing spaces and tabs are trimmed, leaving two fields, and CRLF line ends are
        // accepted.
        QTest::newRow("white space at the end of a line")
            << QByteArray("q\ta \t \nr\ts\r\n") << QStringList{"q|a|0|0|", "r|s|0|0|"};
        // A leading UTF-8 BOM and blank lines yield no cards.
        QTest::newRow("blank lines and BOM") << QByteArray("\xEF\xBB\xBF\n\nq\ta\n\n") << QStringList{"q|a|0|0|"};
        // A field holding only <br> reads as an empty answer, yet the line still counts as two
        // fields.
        QTest::newRow("empty field written as a break") << QByteArray("q\t<br>\n") << QStringList{"q||0|0|"};
        // A lone CR ends a line too, so this file holds two cards.
        QTest::newRow("CR line ends") << QByteArray("a\tb\rc\td\r") << QStringList{"a|b|0|0|", "c|d|0|0|"};
        // The <img> tag is removed from the question text, and the picture is found beside the
        // file.
        QTest::newRow("picture beside the file")
            << QByteArray("<img src=\"pics/p.png\">q\ta\n") << QStringList{"q|a|0|0|p.png"};
        QTest::newRow("picture with Windows separators")
            << QByteArray("q\t<img src=\"pics\\p.png\">a\n") << QStringList{"q|a|0|0|p.png"};
    }
    void readsLines()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, cards);
        const Result<Deck> deck = read("mnemosyne", written(m_dir.path(), QStringLiteral("cards.txt"), file));
        QVERIFY2(deck.ok(), qPrintable(deck.reason()));
        QCOMPARE(described(deck.value()), cards);
    }

    void refusesWithTheLine_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("reason");
        // Line numbers count from 1 over the whole file, blank lines included.
        QTest::newRow("one field") << QByteArray("q\ta\njust a question\n") << "line 2: one field";
        // An answer of only white space is trimmed away, leaving one field.
        QTest::newRow("answer only white space") << QByteArray("q\t \n") << "line 1: one field";
        // Text that is not UTF-8 is refused at its line, with a hint to give --encoding.
        QTest::newRow("not UTF-8") << QByteArray("q\ta\n\xe9t\xe9\tsummer\n")
                                   << "line 2: not UTF-8 text; give --encoding";
        QTest::newRow("picture not there")
            << QByteArray("q\ta\n<img src=\"gone.png\">\ta\n") << "line 2: the picture \"gone.png\" is not in";
    }
    void refusesWithTheLine()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, reason);
        const Result<Deck> deck = read("mnemosyne", written(m_dir.path(), QStringLiteral("bad.txt"), file));
        QVERIFY(!deck.ok());
        QVERIFY2(deck.reason().startsWith(reason), qPrintable(deck.reason()));
    }

    // Written by Mnemosyne 2.9's own exporter (tools/make-peers-material.sh).
    void readsMnemosynesExport()
    {
        // A file written by Mnemosyne's own exporter, kept in the source tree.
        const Result<Deck> deck
            = read("mnemosyne", sourceDir() + QStringLiteral("/tests/data/exchange/mnemosyne-export.txt"));
        QVERIFY2(deck.ok(), qPrintable(deck.reason()));
        QCOMPARE(described(deck.value()),
            (QStringList{"dog|Hund|0|0|", "two\nlines|a < b & c|0|0|", QString::fromUtf8("中文|Chinese|0|0|"),
                "tab here||0|0|", "hablar|a-BLAR\nto speak|0|0|", "to speak|hablar\na-BLAR|0|0|"}));
    }

    // Line breaks are written as <br> and tabs as spaces, and <, > and & are escaped. An empty
    // field is written as <br>. A picture goes into a <div><img> ahead of the question's text.
    void exportIsWhatMnemosyneWrites()
    {
        const QString out = m_dir.filePath(QStringLiteral("out.txt"));
        const Deck deck
            = cards({"q|a", "two\nlines|tab\there", "<b> & c|", "|answer|0|0|p.png"}, m_dir.filePath("pics"));
        const Exported exported = FormatTesting::exported("mnemosyne", deck, out);
        QVERIFY2(exported.result.ok(), qPrintable(exported.result.reason()));
        QCOMPARE(exported.bytes,
            QByteArray("q\ta\ntwo<br>lines\ttab here\n&lt;b&gt; &amp; c\t<br>\n"
                       "<div><img src=\"out.txt.media/p.png\"></div>\tanswer\n"));
        QVERIFY(QFileInfo(out + ".media/p.png").isFile());

        // Reading back restores the line breaks, but the tab stays a space: "tab\there" returns as
        // "tab here".
        const Result<Deck> back = read("mnemosyne", out);
        QVERIFY2(back.ok(), qPrintable(back.reason()));
        QCOMPARE(described(back.value()),
            (QStringList{"q|a|0|0|", "two\nlines|tab here|0|0|", "<b> & c||0|0|", "|answer|0|0|p.png"}));
        QCOMPARE(back.value()[3][4], QDir::cleanPath(out + ".media/p.png"));
    }

    // Exports into its own "peer" subfolder so that the picture folder lands beside the file
    // Mnemosyne imports.
    void mnemosyneImportsOurExport()
    {
        const QString folder = m_dir.filePath(QStringLiteral("peer"));
        QDir().mkpath(folder);
        const QString out = folder + QStringLiteral("/deck.txt");
        const Deck deck = cards({QString::fromUtf8("two\nlines|a < b & c"), QString::fromUtf8("中文|&#65; literal"),
                                    "question|   |0|0|p.png"},
            m_dir.filePath("pics"));
        QVERIFY(FormatTesting::exported("mnemosyne", deck, out).result.ok());
        const QJsonArray facts = importedByMnemosyne(out);
        // An empty result is taken to mean Mnemosyne is not installed, and the check is skipped.
        if (facts.isEmpty())
            QSKIP("Mnemosyne is not installed (Debian package mnemosyne): its importer is not checked");
        QCOMPARE(facts.size(), 3);
        QCOMPARE(facts[0].toObject()[QStringLiteral("f")].toString(), QStringLiteral("two\nlines"));
        QCOMPARE(facts[0].toObject()[QStringLiteral("b")].toString(), QStringLiteral("a < b & c"));
        QCOMPARE(facts[1].toObject()[QStringLiteral("f")].toString(), QString::fromUtf8("中文"));
        // "&#65;" stays literal because our export escapes the "&", so Mnemosyne does not decode
        // it.
        QCOMPARE(facts[1].toObject()[QStringLiteral("b")].toString(), QStringLiteral("&#65; literal"));
        QCOMPARE(facts[2].toObject()[QStringLiteral("f")].toString(), QStringLiteral("question"));
        // An answer of three spaces is exported as <br>, which Mnemosyne shows as a line break.
        QCOMPARE(facts[2].toObject()[QStringLiteral("b")].toString(), QStringLiteral("\n"));
        QCOMPARE(facts[2].toObject()[QStringLiteral("pictures")].toArray().first().toString(),
            QStringLiteral("deck.txt.media/p.png"));
    }
};

QTEST_GUILESS_MAIN(MnemosyneFormatTest)
#include "MnemosyneFormatTest.moc"
