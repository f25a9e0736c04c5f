// quillory-deck's listing, import, check and stats, run as a process.

#include "cli/DeckToolRun.h"
#include "storage/DeckFile.h"
#include "support/Python.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every character a table format has to take care of, a first card whose
// texts are the header's names, and counts written in every way a count
// may be written.
Deck awkwardDeck()
{
    // The counts here are kept as written: padded, signed, underscored, holding a tab or a line
    // break. The round trip compares them as text, so the tool must pass them through unchanged
    // rather than reformat them. The first card repeats the header names, so an importer may treat
    // only the table's first line as a header.
    return {
        {"question", "answer", "0", "0", "picture"},
        {"a, b", "say \"hi\"", "0", "0", ""},
        {"two\nlines", "crlf\r\ninside\ra lone cr", " 7 ", "+3", ""},
        {"tab\there", "back\\slash \\n not a break \\", "\t12\n", "0", ""},
        {"I ❤ tea 😀", "  spaced  ", "1_000", "-2", "C:\\Users\\ann\\Quillory_images\\v.flashcards_images\\image1.jpeg"},
        {"", "", "0", "0", ""},
        {"\"quoted\"", "\\t", "0", "0", "ends in a comma,"},
    };
}

}

// Deck must be a registered metatype before it can serve as a QTest column type in the import rows
// below.
Q_DECLARE_METATYPE(Deck)

namespace {

// The second card holds a comma, quotes, a line break and a Windows-style picture path, so every
// output format has to quote or escape something.
const Deck smallDeck{{"la maison", "the house", "3", "1", ""}, {"a, \"b\"", "x\ny", "0", "0", "C:\\p\\image2.jpeg"}};

}

// All slots share one temporary folder. initTestCase writes the decks they read, and each test
// that must leave target.flashcards alone reads its bytes first and compares them afterwards.
class TestDeckTool : public QObject {
    Q_OBJECT

    QTemporaryDir folder;

    QString path(const QString& name) const { return folder.filePath(name); }
    ToolRun tool(const QStringList& arguments) const { return runDeckTool(arguments, folder.path()); }
    // A failed QVERIFY2 here returns only from this helper. The calling test is marked failed but
    // carries on.
    void writeDeck(const QString& name, const Deck& deck) const
    {
        const Result<void> written = DeckFile::write(path(name), deck);
        QVERIFY2(written, qPrintable(written.reason()));
    }
    // On a read failure the reason is logged and an empty deck is returned. The caller's QCOMPARE
    // then fails with a visible difference instead of reading from a failed Result.
    Deck readDeck(const QString& name) const
    {
        const Result<Deck> read = DeckFile::read(path(name));
        if (!read)
            qWarning() << name << read.reason();
        return read ? read.value() : Deck();
    }

private slots:
    void initTestCase();
    void cleanupTestCase();

    void showFormats_data();
    void showFormats();
    void jsonAgreesWithPickle();
    void roundTrip_data();
    void roundTrip();
    void importTables_data();
    void importTables();
    void importOptions_data();
    void importOptions();
    void exportCarriesPicturesAndComesBack();
    void failures_data();
    void failures();
    void usageErrors_data();
    void usageErrors();
    void help_data();
    void help();
    void importRefusesTableLargerThanADeck();
    void writePastFileSizeLimitFails();
    void checkNamesEachProblem();
    void stats();
};

void TestDeckTool::initTestCase()
{
    QVERIFY(folder.isValid());
    writeDeck("target.flashcards", smallDeck);
    writeDeck("small.flashcards", smallDeck);
    writeDeck("awkward.flashcards", awkwardDeck());
    writeDeck("empty.flashcards", {});
    writeDeck("tab.flashcards", {{"q", "a\tb", "0", "0", ""}});
    // These bytes give the "is not a flashcards file" rows a file that exists but cannot be parsed
    // as a deck.
    QVERIFY(writeBytes(path("garbage.flashcards"), "not an object stream"));
}

void TestDeckTool::cleanupTestCase()
{
    // The tool ran with this folder as its working directory and home: it
    // reads and writes no settings file there.
    QVERIFY(!QFileInfo::exists(path("data")));
    QVERIFY(!QFileInfo::exists(path(".config")));
}

void TestDeckTool::showFormats_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("expected");
    // In the text format each column is as wide as its widest value plus two spaces, and the last
    // column has no padding. The question column is 9 wide, from "la maison", so "question" gets 3
    // spaces and "a, \"b\"" (7 characters) gets 4. The answer's line break is printed as a single
    // mark, so the row stays on one line.
    QTest::newRow("text") << "text"
                          << QByteArray("#  right  wrong  question   answer     picture\n"
                                        "1  3      1      la maison  the house\n"
                                        "2  0      0      a, \"b\"     x\xE2\x86\xB5y        C:\\p\\image2.jpeg\n");
    // CSV rows end in CRLF and quotes are doubled. A field holding a comma, quote or line break is
    // quoted, and its line break is kept as a bare LF inside the quotes. Backslashes pass through
    // unchanged.
    QTest::newRow("csv") << "csv"
                         << QByteArray("question,answer,right,wrong,picture\r\n"
                                       "la maison,the house,3,1,\r\n"
                                       "\"a, \"\"b\"\"\",\"x\ny\",0,0,C:\\p\\image2.jpeg\r\n");
    // TSV rows end in LF and no field is quoted. A line break is written as \n and each backslash
    // is doubled, so the picture path comes out with doubled separators.
    QTest::newRow("tsv") << "tsv"
                         << QByteArray("question\tanswer\tright\twrong\tpicture\n"
                                       "la maison\tthe house\t3\t1\t\n"
                                       "a, \"b\"\tx\\ny\t0\t0\tC:\\\\p\\\\image2.jpeg\n");
    // JSON prints one object per card between brackets, with the keys in a fixed order and the
    // counts as strings.
    QTest::newRow("json") << "json"
                          << QByteArray("[\n{\"question\":\"la maison\",\"answer\":\"the "
                                        "house\",\"right\":\"3\",\"wrong\":\"1\",\"picture\":\"\"},\n"
                                        "{\"question\":\"a, "
                                        "\\\"b\\\"\",\"answer\":\"x\\ny\",\"right\":\"0\",\"wrong\":\"0\",\"picture\":"
                                        "\"C:\\\\p\\\\image2.jpeg\"}\n]\n");
}

void TestDeckTool::showFormats()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, expected);
    const ToolRun run = tool({"show", "--format", format, "small.flashcards"});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, expected);
    // Without --format, show must print exactly the text format.
    if (format == "text")
        QCOMPARE(tool({"show", "small.flashcards"}).out, expected);
}

// The Python script loads the deck file with pickle and the shown JSON with json. It prints True
// only if the JSON fields, read in the fixed key order, equal the pickled list and every object's
// keys come in that same order. The awkward deck makes sure every hard character survives.
void TestDeckTool::jsonAgreesWithPickle()
{
    const ToolRun run = tool({"show", "--format", "json", "awkward.flashcards"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(writeBytes(path("awkward.json"), run.out));
    QProcess python;
    python.start(pythonPath(),
        {"-c",
            "import json, pickle, sys\n"
            "deck = pickle.load(open(sys.argv[1], 'rb'))\n"
            "cards = json.load(open(sys.argv[2], encoding='utf-8'))\n"
            "names = ['question', 'answer', 'right', 'wrong', 'picture']\n"
            "print([[card[n] for n in names] for card in cards] == deck and all(list(c) == names for c in cards))",
            path("awkward.flashcards"), path("awkward.json")});
    QVERIFY(python.waitForFinished());
    QCOMPARE(python.readAllStandardOutput().trimmed(), QByteArray("True"));
}

void TestDeckTool::roundTrip_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("csv") << "csv";
    QTest::newRow("tsv") << "tsv";
}

void TestDeckTool::roundTrip()
{
    QFETCH(QString, format);
    // The shown table is written to disk and imported again, so show's output is tested as valid
    // input for import.
    const ToolRun shown = tool({"show", "--format", format, "awkward.flashcards"});
    QCOMPARE(shown.exitCode, 0);
    QVERIFY(writeBytes(path("awkward." + format), shown.out));
    // Each picture the table names, found beside it, is copied into the new
    // deck's picture folder and named there.
    const Deck awkward = awkwardDeck();
    for (const Card& card : awkward) {
        if (!card[CardField::PicturePath].isEmpty())
            QVERIFY(writeBytes(path(card[CardField::PicturePath]), card[CardField::PicturePath].toUtf8()));
    }
    const ToolRun imported = tool({"import", "awkward." + format, "again.flashcards"});
    QCOMPARE(imported.err, QByteArray());
    QCOMPARE(imported.exitCode, 0);
    const Deck again = readDeck("again.flashcards");
    QCOMPARE(again.size(), awkward.size());
    // Every field before the picture must come back exactly, including count texts such as " 7 "
    // and "1_000".
    for (std::size_t i = 0; i < again.size(); ++i) {
        for (int field = 0; field < CardField::PicturePath; ++field)
            QCOMPARE(again[i][std::size_t(field)], awkward[i][std::size_t(field)]);
        const QString picture = again[i][CardField::PicturePath];
        if (awkward[i][CardField::PicturePath].isEmpty()) {
            QCOMPARE(picture, QString());
            continue;
        }
        // The picture is not kept under the path the table names. It is copied into a folder named
        // after the new deck beside it, and the copy's bytes must equal what was written for the
        // original.
        QCOMPARE(QFileInfo(picture).absolutePath(), path("Quillory_images/again.flashcards_images"));
        QCOMPARE(fileBytes(picture), awkward[i][CardField::PicturePath].toUtf8());
    }
}

void TestDeckTool::importTables_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Deck>("expected");
    QTest::newRow("two columns, no header")
        << "t.csv" << QByteArray("q1,a1\nq2,a2\n") << Deck{{"q1", "a1", "0", "0", ""}, {"q2", "a2", "0", "0", ""}};
    // Header names are matched regardless of case and surrounding spaces, and in any order. A
    // count column left out becomes "0".
    QTest::newRow("header names columns in its own order")
        << "t.csv" << QByteArray("Answer , QUESTION,right\r\na,q,4\r\n") << Deck{{"q", "a", "4", "0", ""}};
    // The byte-order mark is dropped, the extension is matched regardless of case, and a last line
    // without a line break still counts.
    QTest::newRow("byte-order mark, no final line break")
        << "t.CSV" << QByteArray("\xEF\xBB\xBFquestion,answer\nq,a") << Deck{{"q", "a", "0", "0", ""}};
    QTest::newRow("quoted field over two lines")
        << "t.csv" << QByteArray("\"q\nline 2\",a,1,2\n") << Deck{{"q\nline 2", "a", "1", "2", ""}};
    // A header alone gives an empty deck, and the tool then reports "0 cards".
    QTest::newRow("nothing but a header") << "t.csv" << QByteArray("question,answer,right,wrong,picture\r\n") << Deck{};
    QTest::newRow("tsv of three columns") << "t.tsv" << QByteArray("q\ta\t5\n") << Deck{{"q", "a", "5", "0", ""}};
    // In TSV a CRLF line end is removed whole, while backslashes not part of an escape stay as
    // written, even a trailing one.
    QTest::newRow("tsv with CRLF; other backslashes stay")
        << "t.tsv" << QByteArray("C:\\x\ta\\\r\n") << Deck{{"C:\\x", "a\\", "0", "0", ""}};
    QTest::newRow("csv with CR alone at line ends")
        << "t.csv" << QByteArray("question,answer,right\rq1,a1,2\r\"q\r2\",a2,3\r")
        << Deck{{"q1", "a1", "2", "0", ""}, {"q\r2", "a2", "3", "0", ""}};
    QTest::newRow("blank lines between and after") << "t.tsv" << QByteArray("q1\ta1\n\nq2\ta2\n\n")
                                                   << Deck{{"q1", "a1", "0", "0", ""}, {"q2", "a2", "0", "0", ""}};
    // With no comma outside the answer, the semicolon is taken as the delimiter, so "house, home"
    // stays one field.
    QTest::newRow("semicolons, commas in the answer")
        << "t.csv" << QByteArray("Haus;house, home\r\n") << Deck{{"Haus", "house, home", "0", "0", ""}};
    // The .txt suffix reads tab-separated text with no escapes, so "\n" stays a backslash followed
    // by n.
    QTest::newRow("plain text keeps backslashes")
        << "t.txt" << QByteArray("C:\\temp\t\\n\n") << Deck{{"C:\\temp", "\\n", "0", "0", ""}};
    QTest::newRow("tsv with CR alone at line ends") << "t.tsv" << QByteArray("q1\ta1\t2\rq2\ta2\t3")
                                                    << Deck{{"q1", "a1", "2", "0", ""}, {"q2", "a2", "3", "0", ""}};
}

void TestDeckTool::importTables()
{
    QFETCH(QString, table);
    QFETCH(QByteArray, content);
    QFETCH(Deck, expected);
    QVERIFY(writeBytes(path(table), content));
    const ToolRun run = tool({"import", table, "imported.flashcards"});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    // The count takes the singular only for exactly one card: 1 gives "1 card", while 0 and 2 give
    // "0 cards" and "2 cards".
    QCOMPARE(run.out,
        QStringLiteral("imported.flashcards: %1 %2\n")
            .arg(expected.size())
            .arg(expected.size() == 1 ? "card" : "cards")
            .toUtf8());
    QCOMPARE(readDeck("imported.flashcards"), expected);
}

void TestDeckTool::importOptions_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Deck>("expected");
    // Spaces around column names are trimmed, and a column named skip is dropped, so the tag never
    // reaches a count.
    QTest::newRow("columns, a tag skipped")
        << QStringList{"--columns", "question, answer,skip"} << QByteArray("hola,hello,spanish::unit1\n")
        << Deck{{"hola", "hello", "0", "0", ""}};
    // --header drops the first line even though "A|Q" names no known column, and --columns maps
    // the remaining fields in the given order.
    QTest::newRow("header skipped, delimiter given")
        << QStringList{"--header", "--columns", "answer,question", "--delimiter", "|"} << QByteArray("A|Q\na|q\n")
        << Deck{{"q", "a", "0", "0", ""}};
    // Under windows-1252 each byte is one character, and the semicolon is still found as the
    // delimiter.
    QTest::newRow("windows-1252") << QStringList{"--encoding", "windows-1252"} << QByteArray("caf\xE9;\x80\n")
                                  << Deck{{QStringLiteral("café"), QStringLiteral("€"), "0", "0", ""}};
    // --format overrides the .csv suffix, so the line is read as tab-separated text with
    // backslashes kept.
    QTest::newRow("a format by name") << QStringList{"--format", "text"} << QByteArray("C:\\temp\tx\n")
                                      << Deck{{"C:\\temp", "x", "0", "0", ""}};
}

void TestDeckTool::importOptions()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, content);
    QFETCH(Deck, expected);
    QVERIFY(writeBytes(path("o.csv"), content));
    // The options go between the command and the two paths, and every row imports the same o.csv.
    const ToolRun run = tool(QStringList{"import"} + options + QStringList{"o.csv", "options.flashcards"});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(readDeck("options.flashcards"), expected);
}

// An export takes the pictures along into OUT.media, and the file names them
// there: imported again from another folder, the deck has its pictures.
void TestDeckTool::exportCarriesPicturesAndComesBack()
{
    QVERIFY(writeBytes(path("pictures/dog.jpeg"), "dog"));
    const Deck deck{{"dog", "perro", "2", "1", path("pictures/dog.jpeg")}, {"cat", "gato", "0", "3", ""}};
    writeDeck("pets.flashcards", deck);
    QVERIFY(QDir(folder.path()).mkpath("away"));
    const ToolRun exported = tool({"export", "pets.flashcards", "away/pets.csv"});
    QCOMPARE(exported.err, QByteArray());
    QCOMPARE(exported.out, QByteArray("away/pets.csv: 2 cards\n"));
    QCOMPARE(fileBytes(path("away/pets.csv.media/dog.jpeg")), QByteArray("dog"));
    // The folder holds only the table and its media folder, with no temporary or hidden file left
    // beside them.
    QCOMPARE(QDir(path("away")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        (QStringList{"pets.csv", "pets.csv.media"}));
    // Again over the first export: its picture is replaced, not doubled.
    QCOMPARE(tool({"export", "pets.flashcards", "away/pets.csv"}).exitCode, 0);
    // A second export over the first keeps exactly one copy of each picture in the media folder.
    QCOMPARE(QDir(path("away/pets.csv.media")).entryList(QDir::Files | QDir::Hidden), QStringList{"dog.jpeg"});
    QCOMPARE(QDir(path("away")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        (QStringList{"pets.csv", "pets.csv.media"}));

    QVERIFY(QDir(folder.path()).mkpath("again"));
    // Importing from a different folder works because the table names each picture relative to its
    // media folder.
    const ToolRun again = tool({"import", "away/pets.csv", "again/pets.flashcards"});
    QCOMPARE(again.err, QByteArray());
    const Deck back = readDeck("again/pets.flashcards");
    QCOMPARE(back.size(), deck.size());
    // On import a picture is copied into the deck's picture folder and renamed by its place in the
    // numbering, here image1.jpeg for the first.
    QCOMPARE(back[0][CardField::PicturePath], path("again/Quillory_images/pets.flashcards_images/image1.jpeg"));
    QCOMPARE(fileBytes(back[0][CardField::PicturePath]), QByteArray("dog"));
    for (std::size_t i = 0; i < deck.size(); ++i) {
        for (int field = 0; field < CardField::PicturePath; ++field)
            QCOMPARE(back[i][std::size_t(field)], deck[i][std::size_t(field)]);
    }

    // A table that names its pictures by file name alone finds them in --media.
    QVERIFY(writeBytes(path("named.csv"), "dog,perro,0,0,dog.jpeg\n"));
    // A picture named by file name alone is looked up in the folder given with --media.
    const ToolRun media = tool({"import", "--media", "away/pets.csv.media", "named.csv", "named.flashcards"});
    QCOMPARE(media.err, QByteArray());
    QCOMPARE(fileBytes(readDeck("named.flashcards")[0][CardField::PicturePath]), QByteArray("dog"));
}

void TestDeckTool::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("table"); // written to t.csv and t.tsv first
    QTest::addColumn<QString>("target"); // must be as it was after the failure
    QTest::addColumn<QString>("line");

    const QString target = "target.flashcards";
    const QStringList intoTarget{"import", "t.csv", target};
    // Each expected line is only a prefix: the reason after "cannot be read: " comes from the
    // system and is not compared.
    QTest::newRow("show: no such deck") << QStringList{"show", "missing.flashcards"} << QByteArray()
                                        << "missing.flashcards"
                                        << "missing.flashcards: cannot be read: ";
    QTest::newRow("show: not a deck") << QStringList{"show", "garbage.flashcards"} << QByteArray()
                                      << "garbage.flashcards"
                                      << "garbage.flashcards: is not a flashcards file: ";
    QTest::newRow("stats: not a deck") << QStringList{"stats", "garbage.flashcards"} << QByteArray()
                                       << "garbage.flashcards"
                                       << "garbage.flashcards: is not a flashcards file: ";
    // Running check on a deck with no cards counts as a failure, not as a clean result.
    QTest::newRow("check: no cards") << QStringList{"check", "empty.flashcards"} << QByteArray() << "empty.flashcards"
                                     << "empty.flashcards: holds no cards";
    QTest::newRow("import: quote never closed") << intoTarget << QByteArray("q,a\n\"open,a\nmore\n") << target
                                                << "t.csv: line 2: a quoted field is never closed";
    QTest::newRow("import: a line of one column")
        << intoTarget << QByteArray("q,a\nlonely\nq,a\n") << target << "t.csv: line 2: 1 column; a card takes 2 to 5";
    QTest::newRow("import: six columns") << intoTarget << QByteArray("q,a,1,2,p,6\n") << target
                                         << "t.csv: line 1: more than 5 columns; a card takes 2 to 5";
    QTest::newRow("import: text after a closing quote") << intoTarget << QByteArray("q,a\n\"a\nb\"c,d\n") << target
                                                        << "t.csv: line 3: text after the closing quote of a field";
    QTest::newRow("import: line shorter than its header")
        << intoTarget << QByteArray("question,answer,right\nq,a\n") << target
        << "t.csv: line 2: 2 columns where the header names 3";
    QTest::newRow("import: not UTF-8") << intoTarget << QByteArray("q,a\nq\xff,a\n") << target
                                       << "t.csv: line 2: not UTF-8 text";
    QTest::newRow("import: a count that is no count")
        << intoTarget << QByteArray("q,a,0,0\nq,a,1,x2\n") << target
        << "t.csv: line 2, column 4: the wrong count \"x2\" is not a count";
    QTest::newRow("import: an empty count") << QStringList{"import", "t.tsv", target} << QByteArray("q\ta\t\n")
                                            << target << "t.tsv: line 1, column 3: the right count \"\" is not a count";
    // The header makes right the second column. Its value, twenty nines, is larger than any 64-bit
    // integer, signed or unsigned, so it is called too large rather than not a count.
    QTest::newRow("import: a count past 64 bits")
        << intoTarget << QByteArray("answer,right,question\na,99999999999999999999,q\n") << target
        << "t.csv: line 2, column 2: the right count \"99999999999999999999\" is too large";
    QTest::newRow("import: a line of tabs") << QStringList{"import", "t.tsv", target} << QByteArray(8 << 20, '\t')
                                            << target << "t.tsv: line 1: more than 5 columns; a card takes 2 to 5";
    QTest::newRow("import: a line of commas") << intoTarget << QByteArray("q,a\n") + QByteArray(8 << 20, ',') << target
                                              << "t.csv: line 2: more than 5 columns; a card takes 2 to 5";
    // When the third column of a header-less table is not a count, the message adds the hint to
    // name the columns.
    QTest::newRow("import: a tag as the right count")
        << intoTarget << QByteArray("hola,hello,spanish::unit1\n") << target
        << "t.csv: line 1, column 3: the right count \"spanish::unit1\" is not a count; name the columns with "
           "--columns";
    QTest::newRow("import: a missing picture")
        << intoTarget << QByteArray("q,a\nq,a,0,0,gone.jpeg\n") << target << "t.csv: card 2: the picture \"";
    QTest::newRow("import: not UTF-8 in an encoding no one has") << QStringList{"import", "--encoding", "klingon",
        "t.csv", target} << QByteArray("q,a\n") << target << "t.csv: no encoding is called \"klingon\"";
    // Here the target is the export file, which did not exist. fileBytes gives "<missing>" both
    // before and after, which checks that no file appeared.
    QTest::newRow("export: a tab quizlet cannot carry")
        << QStringList{"export", "--format", "quizlet", "tab.flashcards", "out.txt"} << QByteArray() << "out.txt"
        << "tab.flashcards: card 1: the answer holds a tab";
    QTest::newRow("import: no such table")
        << QStringList{"import", "none.csv", target} << QByteArray() << target << "none.csv: cannot be read: ";
    QTest::newRow("import: deck in a missing folder")
        << QStringList{"import", "t.csv", "no/such.flashcards"} << QByteArray("q,a\n") << "no/such.flashcards"
        << "no/such.flashcards: cannot be written: ";
}

void TestDeckTool::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, table);
    QFETCH(QString, target);
    QFETCH(QString, line);
    // Both tables are rewritten for every row, including empty ones, so a row sees none of the
    // previous row's content.
    QVERIFY(writeBytes(path("t.csv"), table));
    QVERIFY(writeBytes(path("t.tsv"), table));
    const QByteArray before = fileBytes(path(target));

    const ToolRun run = tool(arguments);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    // A failure must print exactly one line on standard error, and nothing on standard output.
    QCOMPARE(run.errLines().size(), 1);
    QVERIFY2(run.err.startsWith(line.toUtf8()), run.err.constData());
    // Any target that existed before must keep its exact bytes after the failure.
    QCOMPARE(fileBytes(path(target)), before);
    // Nor is anything left beside it: no picture folder, no file aside.
    QCOMPARE(QDir(QFileInfo(path(target)).absolutePath())
                 .entryList({QFileInfo(target).fileName() + "?*", "." + QFileInfo(target).fileName() + "*"},
                     QDir::AllEntries | QDir::Hidden),
        QStringList());
}

// A table of 2 GiB or more cannot make a deck file, which is written whole
// from memory: refused before it is read, the deck untouched. (A sparse file
// costs the disk nothing.)
void TestDeckTool::importRefusesTableLargerThanADeck()
{
    QFile big(path("big.csv"));
    // 1 << 31 is 2147483648 bytes, exactly 2 GiB and the smallest size refused. resize makes it
    // without writing any data.
    QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(qint64(1) << 31));
    big.close();
    const QByteArray before = fileBytes(path("target.flashcards"));
    const ToolRun run = tool({"import", "big.csv", "target.flashcards"});
    // The file is removed before the checks: a failing QCOMPARE returns at once and would
    // otherwise leave it in the folder.
    QFile::remove(path("big.csv"));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QByteArray("big.csv: is larger than 2 GiB, more than a deck file can hold\n"));
    QCOMPARE(fileBytes(path("target.flashcards")), before);
}

// Under a file size limit the write that passes it fails as on a full disk:
// one line with the system's reason, exit status 1, the old deck whole and
// nothing written aside left behind.
void TestDeckTool::writePastFileSizeLimitFails()
{
    QByteArray table;
    // Each line is 18 to 20 bytes, about 7.9 KB in all. The deck's texts alone therefore run to
    // several kilobytes, past the 4096-byte limit.
    for (int i = 0; i < 400; ++i)
        table += "question " + QByteArray::number(i) + ",answer\n";
    QVERIFY(writeBytes(path("long.csv"), table));
    const QByteArray before = fileBytes(path("target.flashcards"));
    // 4096 bytes become a ulimit of 8 blocks of 512. Expecting exit code 1 rather than -1 means
    // the tool must outlive the limit's signal and report the failed write itself.
    const ToolRun run = runDeckTool({"import", "long.csv", "target.flashcards"}, folder.path(), 4096);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QByteArray("target.flashcards: cannot be written: File too large\n"));
    QCOMPARE(fileBytes(path("target.flashcards")), before);
    // The deck itself must be the only name starting with target.flashcards, so no partly written
    // file is left aside.
    QCOMPARE(QDir(folder.path()).entryList({"target.flashcards*"}, QDir::AllEntries | QDir::Hidden),
        QStringList{"target.flashcards"});
}

void TestDeckTool::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no command") << QStringList();
    QTest::newRow("unknown command") << QStringList{"frobnicate"};
    QTest::newRow("unknown option") << QStringList{"show", "--colour", "small.flashcards"};
    QTest::newRow("option without its value") << QStringList{"show", "small.flashcards", "--format"};
    QTest::newRow("unknown format") << QStringList{"show", "--format", "xml", "small.flashcards"};
    QTest::newRow("too few arguments") << QStringList{"import", "t.csv"};
    QTest::newRow("too many arguments") << QStringList{"check", "small.flashcards", "small.flashcards"};
    // The tool picks a table's kind from its extension, and .xyz matches none.
    QTest::newRow("table of no known kind") << QStringList{"import", "t.xyz", "target.flashcards"};
    // json is a format the tool only writes, so naming it for an import is a usage error.
    QTest::newRow("import: a format that only writes")
        << QStringList{"import", "--format", "json", "t.csv", "target.flashcards"};
    QTest::newRow("export: no format by that name") << QStringList{"export", "small.flashcards", "out.xyz"};
}

void TestDeckTool::usageErrors()
{
    QFETCH(QStringList, arguments);
    const QByteArray before = fileBytes(path("target.flashcards"));
    const ToolRun run = tool(arguments);
    // Exit code 2 keeps usage errors apart from failures, which exit with 1. The one line must
    // point to --help.
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.errLines().size(), 1);
    QVERIFY2(run.err.contains("--help"), run.err.constData());
    QCOMPARE(fileBytes(path("target.flashcards")), before);
}

void TestDeckTool::help_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("expected");
    // Each expected text only has to appear somewhere in the output. A leading line break puts a
    // command or argument name at the start of its line.
    QTest::newRow("the tool") << QStringList{"--help"}
                              << QStringList{"Usage: quillory-deck COMMAND", "\n  show ", "\n  import ", "\n  check ",
                                     "\n  stats "};
    QTest::newRow("a command") << QStringList{"show", "--help"}
                               << QStringList{"Usage: quillory-deck show ", "--format <format>", "DECK"};
    // An argument's name stands whole at the start of its line.
    QTest::newRow("create") << QStringList{"create", "--help"}
                            << QStringList{"Usage: quillory-deck create DOCUMENT\n", "\n  DOCUMENT ", "*.docx"};
    QTest::newRow("update") << QStringList{"update", "--help"}
                            << QStringList{"--dry-run", "\n  DECK ", "\n  DOCUMENT ", "*.docx"};
    // Every format the command takes, with an example.
    QTest::newRow("import") << QStringList{"import", "--help"}
                            << QStringList{"--columns <list>", "\n  csv ", "\n  text ",
                                   "e.g. quillory-deck import --format quizlet cards.txt cards.flashcards\n"};
    QTest::newRow("export") << QStringList{"export", "--help"}
                            << QStringList{"DECK OUT", "\n  quizlet ", "\n  json ",
                                   "e.g. quillory-deck export --format csv cards.flashcards cards.csv\n"};
    // -h is honoured even on a line with too few arguments: help is printed with exit code 0
    // instead of a usage error.
    QTest::newRow("help wins over a bad line")
        << QStringList{"import", "-h", "only-one"} << QStringList{"Usage: quillory-deck import "};
    QTest::newRow("version") << QStringList{"--version"} << QStringList{"quillory-deck 1."};
}

void TestDeckTool::help()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, expected);
    const ToolRun run = tool(arguments);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    for (const QString& text : expected)
        QVERIFY2(run.out.contains(text.toUtf8()), qPrintable(text));
}

void TestDeckTool::checkNamesEachProblem()
{
    // The first card's picture is a real file at an absolute path, so that card has no problem.
    const QString present = path("pictures/image1.jpeg");
    QVERIFY(writeBytes(present, "jpeg"));
    // Written on Windows in another folder; found beside the deck.
    QVERIFY(writeBytes(path("Quillory_images/moved.flashcards_images/image1.jpeg"), "jpeg"));
    const Card fine{"q1", "a1", "0", "0", present};
    // The moved card's counts " +4 " and "1_0" are accepted by check. Its Windows path is found
    // through the picture folder named after the deck beside it, so the clean deck passes.
    const Card moved{
        "q3", "a3", " +4 ", "1_0", "C:\\Users\\ann\\Decks\\Quillory_images\\moved.flashcards_images\\image1.jpeg"};
    writeDeck("problems.flashcards",
        {fine, {"q2", "a2", "x", "0", ""}, moved, {"q4", "a4", "0", "", "/nowhere/image9.jpeg"},
            {"q5", "a5", "1\n2", "0", "/nowhere/two\nlines \"quoted\"\t.jpeg"}});
    writeDeck("clean.flashcards", {fine, moved});

    const ToolRun problems = tool({"check", "problems.flashcards"});
    QCOMPARE(problems.exitCode, 1);
    // Problems go to standard output, one per line, with cards numbered from 1. A card with two
    // problems gets two lines, giving five here across cards 2, 4 and 5. A plain picture path is
    // printed bare, while one holding a break, quote or tab is quoted and escaped.
    QCOMPARE(problems.out,
        QByteArray(
            "problems.flashcards: card 2: the right count \"x\" is not a count\n"
            "problems.flashcards: card 4: the wrong count \"\" is not a count\n"
            "problems.flashcards: card 4: picture not found: /nowhere/image9.jpeg\n"
            // Line breaks and tabs in a text are escaped: one line per problem.
            "problems.flashcards: card 5: the right count \"1\\n2\" is not a count\n"
            "problems.flashcards: card 5: picture not found: \"/nowhere/two\\nlines \\\"quoted\\\"\\t.jpeg\"\n"));
    // The total goes to standard error, and the exit code is 1 whenever any problem is found.
    QCOMPARE(problems.err, QByteArray("problems.flashcards: 5 problems found\n"));

    const ToolRun clean = tool({"check", "clean.flashcards"});
    QCOMPARE(clean.exitCode, 0);
    QCOMPARE(clean.out, QByteArray("clean.flashcards: 2 cards, no problem found\n"));
    QCOMPARE(clean.err, QByteArray());
    writeDeck("one.flashcards", {fine});
    // A single card is reported with the singular "card".
    QCOMPARE(tool({"check", "one.flashcards"}).out, QByteArray("one.flashcards: 1 card, no problem found\n"));
}

void TestDeckTool::stats()
{
    // Twelve cards answered; the worst ten leave out the two known best.
    Deck deck{{"never", "", "0", "0", ""}, {"best", "", "5", "0", ""}, {"five wrong", "", "0", "5", ""},
        {"two wrong", "", "0", "2", ""}, {"half", "", "1", "1", ""}, {"no count\nsecond line", "", "abc", "3", ""}};
    // Cards 7 to 13 each add 3 right and 1 wrong.
    for (int i = 7; i <= 13; ++i)
        deck.push_back({QStringLiteral("card %1").arg(i), "", "3", "1", ""});
    writeDeck("stats.flashcards", deck);

    const ToolRun run = tool({"stats", "stats.flashcards"});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    // Right totals 5 + 1 + 7×3 = 27, with "abc" counted as 0, and wrong totals 5 + 2 + 1 + 3 + 7 =
    // 18. The score is 27 / 45 = 60.0, and "never" is the one card not answered. The three cards
    // at score 0 are listed by wrong count, most first. Among the tied 75.0 cards deck order
    // holds, so card 13 and "best" fall outside the ten. The numbers are card positions from 1.
    QCOMPARE(run.out,
        QByteArray("cards: 13\nanswered: 12\nright: 27\nwrong: 18\nscore: 60.0\nworst known:\n"
                   "  3  score 0.0  right 0  wrong 5  five wrong\n"
                   "  6  score 0.0  right 0  wrong 3  no count\xE2\x86\xB5"
                   "second line\n"
                   "  4  score 0.0  right 0  wrong 2  two wrong\n"
                   "  5  score 50.0  right 1  wrong 1  half\n"
                   "  7  score 75.0  right 3  wrong 1  card 7\n"
                   "  8  score 75.0  right 3  wrong 1  card 8\n"
                   "  9  score 75.0  right 3  wrong 1  card 9\n"
                   "  10  score 75.0  right 3  wrong 1  card 10\n"
                   "  11  score 75.0  right 3  wrong 1  card 11\n"
                   "  12  score 75.0  right 3  wrong 1  card 12\n"));
}

QTEST_GUILESS_MAIN(TestDeckTool)
#include "TestDeckTool.moc"
