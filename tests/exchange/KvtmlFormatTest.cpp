// KVTML 2.0: entries, grades turned into counts, pictures, hostile XML, our
// export read back by us and by KDE's own vocabulary library.

#include "FormatTesting.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace FormatTesting;

namespace {

// Wraps entry XML in a KVTML 2.0 document. By default it declares identifiers 0 and 1; rows that
// test language order pass their own identifier list.
QByteArray kvtml(
    const QByteArray& entries, const QByteArray& identifiers = "<identifier id=\"0\"/><identifier id=\"1\"/>")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvtml version=\"2.0\">\n<identifiers>" + identifiers
        + "</identifiers>\n<entries>\n" + entries + "</entries>\n</kvtml>\n";
}

// The id is spliced in as text, so rows can name any identifier, even one not declared.
QByteArray translation(const char* id, const QByteArray& inside)
{
    return QByteArray("<translation id=\"") + id + "\">" + inside + "</translation>";
}

// The grade is always 2. Count and error count are raw text, so rows can pass negative, padded or
// non-numeric values.
QByteArray grade(const QByteArray& count, const QByteArray& errors)
{
    return "<grade><currentgrade>2</currentgrade><count>" + count + "</count><errorcount>" + errors
        + "</errorcount></grade>";
}

// Every entry gets id 0. Each row holds a single entry, apart from the lessons row, which refers
// back to that id.
QByteArray entry(const QByteArray& inside)
{
    return "<entry id=\"0\">" + inside + "</entry>\n";
}

// Folder of the source tree, taken from QUILLORY_SOURCE_DIR, under which the checked-in peer files
// are found.
QString sourceDir()
{
    return qEnvironmentVariable("QUILLORY_SOURCE_DIR");
}

#ifdef KEDUVOC_PEER
// Runs the KeduvocPeer helper at the path given by KEDUVOC_PEER and waits up to 60 seconds. A
// timeout or a nonzero exit aborts the whole test run, showing the helper's stderr. Otherwise its
// stdout is returned.
QByteArray peer(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(KEDUVOC_PEER), arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qFatal("KeduvocPeer failed: %s", process.readAllStandardError().constData());
    return process.readAllStandardOutput();
}
#endif

}

// All tests share one temporary folder, m_dir. Rows write their files into it under fixed names,
// overwriting earlier ones.
class KvtmlFormatTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // Puts pics/p.png into the shared folder once before any test, so the picture rows and exports
    // find it.
    void initTestCase() { written(m_dir.path(), QStringLiteral("pics/p.png"), "picture"); }

    // Each expected card is five |-separated fields as described() renders them: question, answer,
    // right answers, errors and picture file name.
    void readsEntries_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("cards");
        // Count 5 with error count 2 gives 5 - 2 = 3 right answers and 2 errors.
        QTest::newRow("graded answer") << kvtml(
            entry(translation("0", "<text>dog</text>") + translation("1", "<text>Hund</text>" + grade("5", "2"))))
                                       << QStringList{"dog|Hund|3|2|"};
        // Count 1 with 3 errors would give -2 right answers; it is held at 0, while the errors
        // stay 3.
        QTest::newRow("more misses than asks has no right answers")
            << kvtml(entry(translation("0", "<text>a</text>") + translation("1", "<text>b</text>" + grade("1", "3"))))
            << QStringList{"a|b|0|3|"};
        QTest::newRow("negative counts are none")
            << kvtml(entry(translation("0", "<text>a</text>") + translation("1", "<text>b</text>" + grade("-4", "-1"))))
            << QStringList{"a|b|0|0|"};
        QTest::newRow("never asked") << kvtml(
            entry(translation("0", "<text>a</text>") + translation("1", "<text>b</text>")))
                                     << QStringList{"a|b|0|0|"};
        // A grade on the question's side is used when the answer has none. The padded " 4 " is
        // accepted, so 4 - 1 = 3.
        QTest::newRow("graded the other way only")
            << kvtml(entry(translation("0", "<text>a</text>" + grade(" 4 ", "1")) + translation("1", "<text>b</text>")))
            << QStringList{"a|b|3|1|"};
        QTest::newRow("translations out of order")
            << kvtml(entry(translation("1", "<text>answer</text>") + translation("0", "<text>question</text>")))
            << QStringList{"question|answer|0|0|"};
        // Identifiers declared as 1, 0, 2 make language 1 the question and language 0 the answer.
        // Translation 2 does not appear.
        QTest::newRow("languages in the order they are declared")
            << kvtml(entry(translation("0", "<text>zero</text>") + translation("1", "<text>one</text>")
                         + translation("2", "<text>two</text>")),
                   "<identifier id=\"1\"/><identifier id=\"0\"/><identifier id=\"2\"/>")
            << QStringList{"one|zero|0|0|"};
        QTest::newRow("one translation") << kvtml(entry(translation("0", "<text>word</text>")))
                                         << QStringList{"word||0|0|"};
        QTest::newRow("references and CDATA") << kvtml(entry(translation("0", "<text>a &amp; &lt;b&gt; &#20013;</text>")
            + translation("1", "<text><![CDATA[x < y]]></text>")))
                                              << QStringList{QString::fromUtf8("a & <b> 中|x < y|0|0|")};
        // This file has no identifiers section. The lesson only refers to entry 0, so the result
        // is one card, not two.
        QTest::newRow("lessons list entries, add none")
            << QByteArray("<kvtml version=\"2.0\"><entries>") + entry(translation("0", "<text>a</text>"))
                + "</entries><lessons><container><name>L</name><entry id=\"0\"/></container></lessons></kvtml>"
            << QStringList{"a||0|0|"};
        // A relative image path is resolved beside the file. The card shows only the picture's
        // file name.
        QTest::newRow("picture beside the file")
            << kvtml(entry(translation("0", "<text>a</text><image>pics/p.png</image>"))) << QStringList{"a||0|0|p.png"};
        // @DIR@ is replaced with the temporary folder in readsEntries. The answer's picture still
        // becomes the card's picture.
        QTest::newRow("picture as a file URL") << kvtml(
            entry(translation("0", "<text>a</text>") + translation("1", "<image>file://@DIR@/pics/p.png</image>")))
                                               << QStringList{"a||0|0|p.png"};
    }
    void readsEntries()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, cards);
        // The absolute path can only be known at run time, so it is substituted here rather than
        // in the data row.
        file.replace("@DIR@", m_dir.path().toUtf8());
        const Result<Deck> deck = read("kvtml", written(m_dir.path(), QStringLiteral("words.kvtml"), file));
        QVERIFY2(deck.ok(), qPrintable(deck.reason()));
        QCOMPARE(described(deck.value()), cards);
    }

    // Reasons are compared by prefix. Rows whose exact message is not fixed give just "line N,
    // column".
    void refusesHostileAndBrokenFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not KVTML") << QByteArray("<html><body/></html>")
                                   << "line 1, column 6: the file is not a KVTML file";
        // KVTML 1 has no version attribute, so the version is reported as the empty string.
        QTest::newRow("KVTML 1") << QByteArray("<kvtml encoding=\"UTF-8\"><e><o>x</o></e></kvtml>")
                                 << "line 1, column 24: KVTML version \"\" is not read";
        // Any entity declaration is refused at the DOCTYPE, before anything could be expanded.
        QTest::newRow("entity expansion") << QByteArray(
            "<?xml version=\"1.0\"?>\n<!DOCTYPE kvtml [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>\n"
            "<kvtml version=\"2.0\"><entries>"
            + entry(translation("0", "<text>&b;</text>")) + "</entries></kvtml>")
                                          << "line 2, column 72: the file declares entities";
        QTest::newRow("external entity") << QByteArray(
            "<!DOCTYPE kvtml [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><kvtml version=\"2.0\"/>")
                                         << "line 1, column 58: the file declares entities";
        QTest::newRow("undeclared entity") << QByteArray("<!DOCTYPE kvtml SYSTEM \"kvtml2.dtd\"><kvtml version=\"2.0\">"
                                                         "<entries><entry><translation id=\"0\"><text>&x;</text>"
                                                         "</translation></entry></entries></kvtml>")
                                           << "line 1, column 102: the entity &x; is not declared";
        QTest::newRow("element inside a text") << kvtml(entry(translation("0", "<text>a <b>bold</b></text>")))
                                               << "line 5, column 45: <b> stands where only text may";
        QTest::newRow("not well formed") << kvtml("<entry><translation id=\"0\"><text>a</translation></entry>")
                                         << "line 5, column";
        QTest::newRow("cut short") << QByteArray("<kvtml version=\"2.0\"><entries>") << "line 1, column";
        QTest::newRow("empty") << QByteArray() << "line 1, column";
        // A non-numeric count is an error, whereas negative counts are read as zero.
        QTest::newRow("count that is no count")
            << kvtml(entry(translation("1", "<text>b</text>" + grade("many", "1")))) << "line 5, column";
        QTest::newRow("picture not there") << kvtml(entry(translation("0", "<text>a</text>\n<image>gone.png</image>")))
                                           << "line 6: the picture \"gone.png\"";
    }
    void refusesHostileAndBrokenFiles()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, reason);
        const Result<Deck> deck = read("kvtml", written(m_dir.path(), QStringLiteral("bad.kvtml"), file));
        QVERIFY(!deck.ok());
        QVERIFY2(deck.reason().startsWith(reason), qPrintable(deck.reason()));
    }

    // One million nested elements make a file of 7,000,000 bytes of <a> and </a> tags. Only the
    // end of the reason is checked.
    void refusesDeepNestingEarly()
    {
        const int depth = 1000000;
        const QByteArray file = "<kvtml version=\"2.0\">" + QByteArray("<a>").repeated(depth)
            + QByteArray("</a>").repeated(depth) + "</kvtml>";
        const Result<Deck> deck = read("kvtml", written(m_dir.path(), QStringLiteral("deep.kvtml"), file));
        QVERIFY(!deck.ok());
        QVERIFY2(deck.reason().endsWith("the elements nest deeper than 32"), qPrintable(deck.reason()));
    }

    // Two-field cards read back as 0|0. Counts that are not numbers, like "abc" and "-4", read
    // back as 0|0 as well.
    void exportReadsBackWithCountsAndPictures()
    {
        const Deck deck = cards(
            {"two\nlines|Hund & <Katze>|3|2|p.png", QString::fromUtf8("中文|Chinese"), "counts no number|a|abc|-4"},
            m_dir.filePath("pics"));
        const QString out = m_dir.filePath(QStringLiteral("deck.kvtml"));
        const Exported exported = FormatTesting::exported("kvtml", deck, out);
        QVERIFY2(exported.result.ok(), qPrintable(exported.result.reason()));
        QVERIFY(exported.bytes.contains("<image>deck.kvtml.media/p.png</image>"));
        // Right answers 3 plus errors 2 are written as count 5 with error count 2, matching how
        // the reader subtracts.
        QVERIFY(exported.bytes.contains("<count>5</count>"));
        QVERIFY(exported.bytes.contains("<errorcount>2</errorcount>"));
        const Result<Deck> back = read("kvtml", out);
        QVERIFY2(back.ok(), qPrintable(back.reason()));
        QCOMPARE(described(back.value()),
            (QStringList{"two\nlines|Hund & <Katze>|3|2|p.png", QString::fromUtf8("中文|Chinese|0|0|"),
                "counts no number|a|0|0|"}));
        // Field 4 of a read card holds the picture's absolute, cleaned path, not just its name.
        QCOMPARE(back.value()[0][4], QDir::cleanPath(out + ".media/p.png"));
    }

    // U+001B cannot appear in XML 1.0. The refusal names card 2 and its answer, and no bytes are
    // written at all.
    void refusesTextXmlCannotCarry()
    {
        const QString out = m_dir.filePath(QStringLiteral("control.kvtml"));
        const Exported exported
            = FormatTesting::exported("kvtml", cards({"a|b", QStringLiteral("c|d") + QChar(0x1B)}), out);
        QVERIFY(!exported.result.ok());
        QCOMPARE(exported.result.reason(),
            QStringLiteral("card 2: the answer holds the control character U+001b, which KVTML cannot carry"));
        QVERIFY(exported.bytes.isEmpty());
    }

    // Written by libkeduvocdocument 22.12 (tools/make-peers-material.sh).
    void readsTheLibrarysFile()
    {
        // A file written by the library itself and kept in the source tree, so this check runs
        // even without the peer.
        const Result<Deck> deck
            = read("kvtml", sourceDir() + QStringLiteral("/tests/data/exchange/keduvoc-written.kvtml"));
        QVERIFY2(deck.ok(), qPrintable(deck.reason()));
        QCOMPARE(described(deck.value()), (QStringList{"dog|Hund|3|2|", "cat & <mouse>|Katze & Maus|0|0|"}));
    }

    // Skipped when the build found no libkeduvocdocument, because then no peer helper is compiled.
    void libraryReadsOurExport()
    {
#ifndef KEDUVOC_PEER
        QSKIP("libkeduvocdocument was not found when the build was configured (Debian package libkeduvocdocument-dev)");
#else
        const QString out = m_dir.filePath(QStringLiteral("peer.kvtml"));
        const Deck deck
            = cards({"dog|Hund & <Katze>|3|2|p.png", QString::fromUtf8("中文|Chinese")}, m_dir.filePath("pics"));
        QVERIFY(FormatTesting::exported("kvtml", deck, out).result.ok());
        const QJsonArray entries = QJsonDocument::fromJson(peer({QStringLiteral("read"), out})).array();
        QCOMPARE(entries.size(), 2);
        const QJsonObject first = entries[0].toObject();
        QCOMPARE(first[QStringLiteral("question")].toString(), QStringLiteral("dog"));
        QCOMPARE(first[QStringLiteral("answer")].toString(), QStringLiteral("Hund & <Katze>"));
        QCOMPARE(first[QStringLiteral("count")].toInt(), 5);
        QCOMPARE(first[QStringLiteral("errors")].toInt(), 2);
        // The library reports the image path exactly as we wrote it, relative to the file.
        QCOMPARE(first[QStringLiteral("picture")].toString(), QStringLiteral("peer.kvtml.media/p.png"));
        QCOMPARE(entries[1].toObject()[QStringLiteral("question")].toString(), QString::fromUtf8("中文"));
        QCOMPARE(entries[1].toObject()[QStringLiteral("count")].toInt(), 0);
#endif
    }

    // The peer is given the picture's absolute path. Our reader still shows only its name, p.png.
    void readsWhatTheLibraryWrites()
    {
#ifndef KEDUVOC_PEER
        QSKIP("libkeduvocdocument was not found when the build was configured (Debian package libkeduvocdocument-dev)");
#else
        const QString out = m_dir.filePath(QStringLiteral("written-by-library.kvtml"));
        peer({QStringLiteral("write"), out, m_dir.filePath(QStringLiteral("pics/p.png"))});
        const Result<Deck> deck = read("kvtml", out);
        QVERIFY2(deck.ok(), qPrintable(deck.reason()));
        QCOMPARE(described(deck.value()), (QStringList{"dog|Hund|3|2|p.png", "cat & <mouse>|Katze & Maus|0|0|"}));
#endif
    }
};

QTEST_GUILESS_MAIN(KvtmlFormatTest)
#include "KvtmlFormatTest.moc"
