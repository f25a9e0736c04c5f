// The text export of a spaced-repetition program: header lines, quoting,
// HTML fields and their pictures, and our own export read back.

#include "FormatTesting.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace FormatTesting;

// Each test reads or writes files through the FormatTesting helpers, inside one temporary folder
// that lives as long as the test object. Its media subfolder is filled once in initTestCase and is
// where the reads look up picture names.
class AnkiFormatTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString media() const { return m_dir.filePath(QStringLiteral("media")); }
    // A file of notes written under `name` and read, its pictures in media().
    Result<Deck> readNotes(const QString& name, const QByteArray& file) const
    {
        Formats::ReadOptions options;
        options.mediaFolder = media();
        // The file is written under m_dir, and every <img> source it names is looked up in
        // media().
        return read("anki", written(m_dir.path(), name, file), options);
    }

private slots:
    void initTestCase()
    {
        // Both pictures exist before any case runs; the second name has an ampersand, so the cases
        // that write it as &amp; check that the entity is decoded before lookup.
        written(media(), QStringLiteral("pic.png"), "picture");
        written(media(), QStringLiteral("a&b.png"), "picture");
    }

    void readsNotes_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("cards");

        // Columns count from 1: columns 1, 2, 3 and 6 are named by the header, so the fourth and
        // fifth fields, perro and dog, become the question and the answer.
        QTest::newRow("export with guid, note type, deck and tags columns")
            << QByteArray("#separator:tab\n#html:true\n#guid column:1\n#notetype column:2\n#deck column:3\n"
                          "#tags column:6\nf;x2\tBasic\tSpanish\tperro\tdog\tspanish::unit1 animals\n")
            << QStringList{"perro|dog|0|0|"};
        // The "3" in the second note could pass for a count, yet both cards get 0 right and 0
        // wrong.
        QTest::newRow("a third column is never a count")
            << QByteArray("#separator:tab\nhablar\tto speak\tirregular\nir\tto go\t3\n")
            << QStringList{"hablar|to speak|0|0|", "ir|to go|0|0|"};
        QTest::newRow("separator by name, RFC 4180 quotes")
            << QByteArray("#separator:Comma\n\"a, b\",\"say \"\"hi\"\"\"\n") << QStringList{"a, b|say \"hi\"|0|0|"};
        QTest::newRow("separator by character") << QByteArray("#separator:;\nx;y\n") << QStringList{"x|y|0|0|"};
        QTest::newRow("quoted field across lines")
            << QByteArray("#separator:tab\n\"one\ntwo\"\tb\nc\td\n") << QStringList{"one\ntwo|b|0|0|", "c|d|0|0|"};
        // The separator line after the note produces neither a card nor an error, and the blank
        // lines are skipped.
        QTest::newRow("comments and blank lines")
            << QByteArray("#separator:tab\n# a comment\n\nq\ta\n#separator:comma\n\n") << QStringList{"q|a|0|0|"};
        QTest::newRow("quoted hash is no comment")
            << QByteArray("#separator:tab\n\"#tag\"\ta\n") << QStringList{"#tag|a|0|0|"};
        // <br> and the <div> both become line breaks, entities are decoded, &nbsp; becomes a plain
        // space and the <b> tags are dropped.
        QTest::newRow("html fields") << QByteArray(
            "#separator:tab\n#html:true\na<br>b<div>c</div>\t&lt;x&gt; &amp;&nbsp;<b>y</b>\n")
                                     << QStringList{"a\nb\nc|<x> & y|0|0|"};
        QTest::newRow("html off keeps markup")
            << QByteArray("#separator:tab\n#html:false\n<b>x</b>\t1 &lt; 2\n") << QStringList{"<b>x</b>|1 &lt; 2|0|0|"};
        // Sound references are removed together with the space beside them, leaving just "word"
        // and "answer".
        QTest::newRow("sound dropped") << QByteArray("#separator:tab\nword [sound:word.mp3]\t[sound:a.ogg] answer\n")
                                       << QStringList{"word|answer|0|0|"};
        QTest::newRow("picture from the media folder")
            << QByteArray("#separator:tab\n#html:true\n<img src=\"pic.png\">q\ta\n") << QStringList{"q|a|0|0|pic.png"};
        QTest::newRow("picture in the answer, name with entity")
            << QByteArray("#separator:tab\n#html:true\nq\ta<img src=\"a&amp;b.png\">\n")
            << QStringList{"q|a|0|0|a&b.png"};
        // With no #separator header, "q;a, b" splits at the semicolon, so the comma stays inside
        // the answer.
        QTest::newRow("separator guessed, semicolon before comma")
            << QByteArray("q;a, b\n") << QStringList{"q|a, b|0|0|"};
        // The UTF-8 byte order mark is skipped, and CRLF ends a line just as LF does.
        QTest::newRow("BOM and CRLF") << QByteArray("\xEF\xBB\xBF#separator:tab\r\nq\ta\r\nr\ts\r\n")
                                      << QStringList{"q|a|0|0|", "r|s|0|0|"};
        // A note with one field becomes a card with an empty answer.
        QTest::newRow("one field") << QByteArray("#separator:tab\nonly\n") << QStringList{"only||0|0|"};
        // The line "\t" has two empty fields, so it gives no card.
        QTest::newRow("empty notes skipped") << QByteArray("#separator:tab\n\t\nq\ta\n") << QStringList{"q|a|0|0|"};
    }
    void readsNotes()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, cards);
        const Result<Deck> deck = readNotes(QStringLiteral("notes.txt"), file);
        QVERIFY2(deck.ok(), qPrintable(deck.reason()));
        QCOMPARE(described(deck.value()), cards);
    }

    void refusesWithTheLine_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown separator")
            << QByteArray("#separator:Dash\nq\ta\n") << "line 1: the separator \"Dash\" is neither";
        QTest::newRow("html neither true nor false")
            << QByteArray("#separator:tab\n#html:yes\n") << "line 2: html is \"yes\"";
        QTest::newRow("column that is no number")
            << QByteArray("#tags column:last\n") << "line 1: \"last\" is not a column number";
        QTest::newRow("quote never closed") << QByteArray("#separator:tab\nq\ta\nq\t\"open\nmore\n")
                                            << "line 3: the quote that opens field 2 is never closed";
        QTest::newRow("text after closing quote")
            << QByteArray("#separator:tab\n\"a\"b\tc\n") << "line 2, column 1: text follows the closing quote";
        // The byte 0xff is not valid UTF-8, and the reason points to the encoding option used in
        // legacyEncodingNamed.
        QTest::newRow("not UTF-8") << QByteArray("#separator:tab\nq\ta\n\xff\tb\n")
                                   << "line 3: not UTF-8 text; give --encoding";
        QTest::newRow("picture name reaching out")
            << QByteArray("#separator:tab\n#html:true\n<img src=\"../pic.png\">\ta\n")
            << "line 3: the picture \"../pic.png\" is not a file name";
        QTest::newRow("picture not there") << QByteArray("#html:true\nq\ta\n\"<img src=\"\"gone.png\"\">\"\ta\n")
                                           << "line 3: the picture \"gone.png\" is not in";
    }
    void refusesWithTheLine()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, reason);
        const Result<Deck> deck = readNotes(QStringLiteral("bad.txt"), file);
        QVERIFY(!deck.ok());
        // Only the start of the reason is pinned; where a row's reason goes on, such as a folder
        // path, that part may vary.
        QVERIFY2(deck.reason().startsWith(reason), qPrintable(deck.reason()));
    }

    void legacyEncodingNamed()
    {
        // The bytes are Windows-1252 text, and with that encoding named, 0xe9 and 0x80 are
        // expected to read as é and €.
        const QString path = written(m_dir.path(), QStringLiteral("cp1252.txt"), "#separator:tab\ncaf\xe9\t\x80\n");
        Formats::ReadOptions options;
        options.encoding = QStringLiteral("windows-1252");
        const Result<Deck> deck = read("anki", path, options);
        QVERIFY2(deck.ok(), qPrintable(deck.reason()));
        QCOMPARE(described(deck.value()), QStringList{QString::fromUtf8("café|€|0|0|")});
    }

    void recognisedByItsHeader_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<bool>("recognised");
        QTest::newRow("separator") << QByteArray("#separator:tab\n#html:true\n") << true;
        QTest::newRow("html after BOM") << QByteArray("\xEF\xBB\xBF#html:false\n") << true;
        QTest::newRow("column key") << QByteArray("#notetype column:2\n") << true;
        QTest::newRow("plain pair") << QByteArray("question\tanswer\n") << false;
        QTest::newRow("comment") << QByteArray("# my words\nq\ta\n") << false;
    }
    void recognisedByItsHeader()
    {
        QFETCH(QByteArray, head);
        QFETCH(bool, recognised);
        // A #separator, #html or "... column:" line marks the file as this format, even after a
        // byte order mark; a plain "#" comment or an ordinary pair does not.
        QCOMPARE(Formats::byName(QStringLiteral("anki"))->recognises(head), recognised);
    }

    // Plain tab-separated text is left to the formats that take any text:
    // Mnemosyne's carries no mark and is taken by name only.
    void chosenForTextByItsHeaderOnly()
    {
        using Formats::Need;
        const QString export_ = written(m_dir.path(), QStringLiteral("export.txt"), "#separator:tab\nq\ta\n");
        QCOMPARE(QLatin1String(Formats::forFile(export_, Need::Cards)->name), QLatin1String("anki"));
        const Formats::Format* plain
            = Formats::forFile(written(m_dir.path(), QStringLiteral("plain.txt"), "q\ta\n"), Need::Cards);
        // The plain file may go to some other format, or to none at all, but never to this format
        // or to "mnemosyne".
        QVERIFY(!plain || (QLatin1String(plain->name) != "anki" && QLatin1String(plain->name) != "mnemosyne"));
    }

    void exportReadsBackWithPictures()
    {
        // cards() joins each picture name to media(). The counts 3 and 4 on the first card do not
        // survive the export; the read-back below expects 0 and 0.
        const Deck deck = cards({"two\nlines|tab\there|3|4|pic.png", "<b> & \"quoted\"|#not a comment|0|0|pic.png",
                                    QString::fromUtf8("  spaced  |中文|0|0|a&b.png"), "|answer only"},
            media());
        const QString out = m_dir.filePath(QStringLiteral("export/deck.txt"));
        QDir().mkpath(QFileInfo(out).absolutePath());
        const Exported exported = FormatTesting::exported("anki", deck, out);
        QVERIFY2(exported.result.ok(), qPrintable(exported.result.reason()));
        // Every export opens with the same three header lines: tab separator, HTML on, and the two
        // column names.
        QVERIFY(exported.bytes.startsWith("#separator:tab\n#html:true\n#columns:Front\tBack\n"));
        // A field with quotes in it is quoted, its quotes doubled.
        QVERIFY(exported.bytes.contains("\"<div><img src=\"\"pic.png\"\"></div>two<br>lines\"\t\"tab\there\"\n"));
        // The ampersand in the file name is written as &amp; inside the quoted field.
        QVERIFY(exported.bytes.contains("<img src=\"\"a&amp;b.png\"\">"));
        // One copy however many cards show a picture.
        QCOMPARE(QDir(out + ".media").entryList(QDir::Files), (QStringList{"a&b.png", "pic.png"}));

        Formats::ReadOptions options;
        options.mediaFolder = out + ".media";
        // The read-back looks for pictures in the media folder that the export just filled.
        const Result<Deck> back = read("anki", out, options);
        QVERIFY2(back.ok(), qPrintable(back.reason()));
        // Newlines, tabs, markup, a leading "#" and leading spaces all come back unchanged, while
        // the counts come back as 0.
        QCOMPARE(described(back.value()),
            (QStringList{"two\nlines|tab\there|0|0|pic.png", "<b> & \"quoted\"|#not a comment|0|0|pic.png",
                QString::fromUtf8("  spaced  |中文|0|0|a&b.png"), "|answer only|0|0|"}));
        // Index 4 is the picture field; after reading it holds a path into the export's media
        // folder, not just a file name.
        QVERIFY(back.value()[0][4].startsWith(out + ".media/"));
    }

    void picturesOfOneNameKeptApart()
    {
        // This is a second file also named pic.png, with different bytes, in another folder.
        const QString other = written(m_dir.filePath(QStringLiteral("other")), QStringLiteral("pic.png"), "another");
        const Deck deck{{"a", "b", "0", "0", QDir(media()).filePath("pic.png")}, {"c", "d", "0", "0", other}};
        const QString out = m_dir.filePath(QStringLiteral("apart/deck.txt"));
        QDir().mkpath(QFileInfo(out).absolutePath());
        const Exported exported = FormatTesting::exported("anki", deck, out);
        QVERIFY2(exported.result.ok(), qPrintable(exported.result.reason()));
        // The clashing name gets "-2" before its extension, so neither picture overwrites the
        // other.
        QVERIFY(exported.bytes.contains("<img src=\"\"pic-2.png\"\">"));
        QFile copy(out + ".media/pic-2.png");
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("another"));
    }

    void missingPictureWritesNothing()
    {
        // The second card names a picture that was never written.
        const Deck deck{{"a", "b", "0", "0", QDir(media()).filePath("pic.png")},
            {"c", "d", "0", "0", m_dir.filePath(QStringLiteral("gone.png"))}};
        const QString out = m_dir.filePath(QStringLiteral("failed/deck.txt"));
        QDir().mkpath(QFileInfo(out).absolutePath());
        const Exported exported = FormatTesting::exported("anki", deck, out);
        QVERIFY(!exported.result.ok());
        QVERIFY2(exported.result.reason().startsWith("card 2: the picture"), qPrintable(exported.result.reason()));
        // exported() writes the output file only on success, and the format's own output is empty
        // too.
        QVERIFY(exported.bytes.isEmpty());
        // The copy made for the first card is taken away with its folder.
        QVERIFY(!QFileInfo::exists(out + ".media"));
    }
};

QTEST_GUILESS_MAIN(AnkiFormatTest)
#include "AnkiFormatTest.moc"
