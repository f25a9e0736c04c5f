// The line formats through the table of formats: how each reads its file
// into cards (the columns, the header, the separator, the encoding), what it
// refuses and where, and what its writer gives back when read again.

#include "exchange/ByteSink.h"
#include "exchange/Formats.h"
#include "exchange/ImportPictures.h"

#include <QTemporaryDir>
#include <QtTest>

// Registers Deck with Qt's meta-type system so it can be a QTest data column and be fetched with
// QFETCH in the data-driven tests below.
Q_DECLARE_METATYPE(Deck)

namespace {

// Builds a card in field order question, answer, right count, wrong count, picture path. The
// counts default to the text "0", which is what the readers give a card whose line carries no
// counts, as the two-column csv rows show.
Card card(const QString& question, const QString& answer, const QString& right = QStringLiteral("0"),
    const QString& wrong = QStringLiteral("0"), const QString& picture = QString())
{
    return {question, answer, right, wrong, picture};
}

// How a case asks for its source to be read: "delimiter=;", "encoding=...",
// "header", "columns=question,answer,skip".
Formats::ReadOptions optionsOf(const QStringList& given)
{
    // Starts from the reader's defaults, so a case that lists no options reads exactly as a call
    // with default options would.
    Formats::ReadOptions options;
    for (const QString& option : given) {
        // The name is the text before the first '='. The next line's section, given only a start
        // index, takes everything after that first '=', so a value that itself contains '=' still
        // arrives whole.
        const QString name = option.section(QLatin1Char('='), 0, 0);
        const QString value = option.section(QLatin1Char('='), 1);
        // Names other than these four are passed over silently. "header" takes no value, and the
        // columns value is split on commas without trimming, so "question, answer" would yield a
        // name with a leading space.
        if (name == QLatin1String("delimiter"))
            options.delimiter = value;
        else if (name == QLatin1String("encoding"))
            options.encoding = value;
        else if (name == QLatin1String("header"))
            options.header = true;
        else if (name == QLatin1String("columns"))
            options.columns = value.split(QLatin1Char(','));
    }
    return options;
}

}

class TableFormatsTest : public QObject {
    Q_OBJECT

private:
    // One temporary folder serves every test and every row. write() opens with WriteOnly, which
    // truncates, so a row that reuses a file name replaces the previous row's bytes.
    QTemporaryDir m_dir;

    // Returns the file's full path, or a null text when the file cannot be opened or fully
    // written; callers hand that result to the reader without checking it.
    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return file.fileName();
    }

    // Resolves a format by name and returns a Failure naming it, both for an unknown name and for
    // a format without a card reader, so a mistyped row fails with a message instead of calling
    // through a null pointer.
    Result<Deck> read(const QString& format, const QString& path, const Formats::ReadOptions& options = {})
    {
        const Formats::Format* chosen = Formats::byName(format);
        if (!chosen || !chosen->readCards)
            return Failure(QStringLiteral("no reader called ") + format);
        return chosen->readCards(path, options);
    }

private slots:
    void reads_data();
    void reads();
    void refuses_data();
    void refuses();
    void libreOfficeExports_data();
    void libreOfficeExports();
    void formatsByFileName();
    void quizletRefusesWhatItCannotCarry();
    void roundTrips_data();
    void roundTrips();
    void exportedPicturesComeBackOnImport();
    void importedPicturesAreCopiedOnce();
    void missingImportedPictureIsRefused();
};

void TableFormatsTest::reads_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<Deck>("expected");

    // The deck most csv rows expect: two cards with counts "0" and no picture.
    const Deck two{card("q1", "a1"), card("q2", "a2")};
    // No delimiter is given, so the reader must pick the semicolon from the content even though
    // the answers hold commas; a later row checks the opposite choice.
    QTest::newRow("csv: semicolons, commas in the answers")
        << "csv" << QByteArray("Haus;house, home\nBaum;tree, wood\n") << QStringList()
        << Deck{card("Haus", "house, home"), card("Baum", "tree, wood")};
    // A quoted field keeps the semicolon inside it as text and reads a doubled quote as one quote;
    // the lines end in CR LF.
    QTest::newRow("csv: semicolons and quotes") << "csv" << QByteArray("\"a;b\";\"c\"\"d\"\r\nq;a\r\n") << QStringList()
                                                << Deck{card("a;b", "c\"d"), card("q", "a")};
    // Tabs are recognised as the separator without being named.
    QTest::newRow("csv: tabs") << "csv" << QByteArray("q1\ta1\nq2\ta2\n") << QStringList() << two;
    QTest::newRow("csv: commas, a semicolon in one text")
        << "csv" << QByteArray("q1,a1; more\nq2,a2\n") << QStringList()
        << Deck{card("q1", "a1; more"), card("q2", "a2")};
    // An explicit delimiter replaces the guess; the pipe is not among the separators the other
    // rows rely on.
    QTest::newRow("csv: delimiter given") << "csv" << QByteArray("q1|a1\nq2|a2\n") << QStringList{"delimiter=|"} << two;
    // Trailing empty lines, including one that ends in CR LF, add no cards.
    QTest::newRow("csv: ends in blank lines") << "csv" << QByteArray("q1,a1\nq2,a2\n\n\r\n") << QStringList() << two;
    // A line of only spaces counts as blank, as an empty one does, and the last line needs no line
    // end.
    QTest::newRow("csv: blank lines between") << "csv" << QByteArray("q1,a1\n\n  \nq2,a2") << QStringList() << two;
    // A lone CR is accepted as a line end.
    QTest::newRow("csv: CR line ends") << "csv" << QByteArray("q1,a1\rq2,a2\r") << QStringList() << two;
    // The UTF-8 byte-order mark is dropped, so the first question is "q1" with nothing in front of
    // it.
    QTest::newRow("csv: byte-order mark") << "csv" << QByteArray("\xEF\xBB\xBFq1,a1\nq2,a2\n") << QStringList() << two;
    // With the encoding named, byte 0xE9 reads as é and 0x80 as the euro sign, as the expected
    // card shows; refuses_data shows an undeclared 0xE9 being refused as not UTF-8.
    QTest::newRow("csv: windows-1252") << "csv" << QByteArray("caf\xE9;\x80 3\n")
                                       << QStringList{"encoding=windows-1252"}
                                       << Deck{card(QStringLiteral("café"), QStringLiteral("€ 3"))};
    // The columns option maps each position in a line to a field; "skip" drops the third column,
    // so the tag never reaches a card.
    QTest::newRow("csv: a tag column skipped")
        << "csv" << QByteArray("hola,hello,spanish::unit1\n") << QStringList{"columns=question,answer,skip"}
        << Deck{card("hola", "hello")};
    // Positions map to fields in the order given: column 1 "3" is the wrong count, 2 "a" the
    // answer, 3 "q" the question, 4 "1" the right count, 5 "p.png" the picture, and 6 is dropped,
    // giving card("q", "a", "1", "3", picture). The picture path here is built against the working
    // folder at data time; reads() replaces it before comparing.
    QTest::newRow("csv: columns in another order, counts and picture")
        << "csv" << QByteArray("3,a,q,1,p.png,note\n")
        << QStringList{"columns=wrong,answer,question,right,picture,skip"}
        << Deck{card("q", "a", "1", "3", QDir::cleanPath(QDir::current().filePath("p.png")))};
    // With both header and columns, the first line is dropped unread, so "Front" and "Back" need
    // not be column names.
    QTest::newRow("csv: header skipped when the columns are given")
        << "csv" << QByteArray("Front,Back,Tags\nq1,a1,x\nq2,a2,y\n")
        << QStringList{"header", "columns=question,answer,skip"} << two;
    // With header alone, the first line names the columns. "Skip", "Answer" and "question" are
    // matched capitalised or not, so the third column becomes the question and the second the
    // answer.
    QTest::newRow("csv: header names the columns") << "csv" << QByteArray("Skip,Answer,question\nx,a1,q1\ny,a2,q2\n")
                                                   << QStringList{"header"} << Deck{card("q1", "a1"), card("q2", "a2")};
    // The tsv reader turns backslash-t into a tab, backslash-n into a line break and a doubled
    // backslash into one backslash.
    QTest::newRow("tsv: escapes read") << "tsv" << QByteArray("a\\tb\tc\\nd\\\\\n") << QStringList()
                                       << Deck{card("a\tb", "c\nd\\")};
    // The text reader takes backslashes literally, so a Windows path and a written "\n" arrive
    // unchanged.
    QTest::newRow("text: no escapes") << "text" << QByteArray("C:\\temp\tline\\nstays\n") << QStringList()
                                      << Deck{card("C:\\temp", "line\\nstays")};
    // In the text format, the third and fourth columns are the right and wrong counts.
    QTest::newRow("text: counts") << "text" << QByteArray("q\ta\t4\t1\n") << QStringList()
                                  << Deck{card("q", "a", "4", "1")};
    // The quizlet reader splits only at the first tab, so later tabs belong to the answer, and it
    // leaves backslashes as they are; CR LF and LF line ends both work.
    QTest::newRow("quizlet: definition keeps later tabs")
        << "quizlet" << QByteArray("term\tdef\twith tab\r\nC:\\x\t\\n\n") << QStringList()
        << Deck{card("term", "def\twith tab"), card("C:\\x", "\\n")};
    // With a delimiter given, the quizlet reader splits at its first occurrence, so ", b" stays in
    // the second answer.
    QTest::newRow("quizlet: delimiter given")
        << "quizlet" << QByteArray("q1,a1\nq2,a2, b\n") << QStringList{"delimiter=,"}
        << Deck{card("q1", "a1"), card("q2", "a2, b")};
}

void TableFormatsTest::reads()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, options);
    QFETCH(Deck, expected);
    // A relative picture is found beside the table: here, the working folder.
    QDir::setCurrent(m_dir.path());
    // Every row writes the same file name, "source", replacing the previous row's bytes.
    const Result<Deck> cards = read(format, write(QStringLiteral("source"), content), optionsOf(options));
    QVERIFY2(cards.ok(), qPrintable(cards.reason()));
    // The expected picture path was built in reads_data against whatever the working folder was
    // then, so it is replaced with m_dir's p.png, where the reader resolves it. Only the first
    // card is patched, and only the row with reordered columns has a picture.
    if (!expected.empty() && !expected.front()[CardField::PicturePath].isEmpty())
        expected.front()[CardField::PicturePath] = QDir::cleanPath(m_dir.filePath(QStringLiteral("p.png")));
    QCOMPARE(cards.value(), expected);
}

void TableFormatsTest::refuses_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("reason");

    QTest::newRow("a tag where the right count goes")
        << "csv" << QByteArray("q,a,0\nhola,hello,spanish::unit1\n") << QStringList()
        << "line 2, column 3: the right count \"spanish::unit1\" is not a count; name the columns with --columns";
    // The fourth column of the text format is the wrong count, so a note there is refused.
    QTest::newRow("a note where the wrong count goes")
        << "text" << QByteArray("q\ta\t1\tirregular\n") << QStringList()
        << "line 1, column 4: the wrong count \"irregular\" is not a count";
    // Line numbers include blank lines: the undeclared byte is on the third line, after an empty
    // second line.
    QTest::newRow("not UTF-8") << "csv" << QByteArray("q,a\n\nq\xE9,a\n") << QStringList()
                               << "line 3: not UTF-8 text; give --encoding";
    // An unknown encoding is refused, and its name is quoted in the reason.
    QTest::newRow("no such encoding") << "csv" << QByteArray("q,a\n") << QStringList{"encoding=klingon"}
                                      << "no encoding is called \"klingon\"";
    // Column names are checked, and a misspelt one is refused by name.
    QTest::newRow("an unknown column") << "csv" << QByteArray("q,a\n") << QStringList{"columns=question,answr"}
                                       << "\"answr\" is no column";
    // A column list must name an answer column.
    QTest::newRow("no answer column") << "csv" << QByteArray("q,a\n") << QStringList{"columns=question,skip"}
                                      << "the columns name no answer column";
    // The same field may not be named twice.
    QTest::newRow("a column named twice")
        << "csv" << QByteArray("q,a\n") << QStringList{"columns=question,answer,answer"}
        << "the answer column is named twice";
    // With columns given, a line holding more values than the named columns is refused at that
    // line.
    QTest::newRow("a line longer than the columns")
        << "csv" << QByteArray("q,a\nq,a,x\n") << QStringList{"columns=question,answer"}
        << "line 2: more than 2 columns";
    // A line holding fewer values than the named columns is refused too, with both counts in the
    // reason.
    QTest::newRow("a line shorter than the columns")
        << "csv" << QByteArray("q,a,x\nq,a\n") << QStringList{"columns=question,answer,skip"}
        << "line 2: 2 columns where --columns names 3";
    // Under header, an unknown name in the first line is refused by its line and column.
    QTest::newRow("a header naming no column") << "csv" << QByteArray("Front,Back\nq,a\n") << QStringList{"header"}
                                               << "line 1, column 1: \"Front\" is no column";
    // A two-character delimiter is refused.
    QTest::newRow("a delimiter of two characters")
        << "csv" << QByteArray("q,a\n") << QStringList{"delimiter=;;"} << "--delimiter \";;\" is no separator";
    // Each quizlet line needs a separator; a line without one has a single column and is refused.
    QTest::newRow("quizlet: a line without a tab")
        << "quizlet" << QByteArray("q\ta\nlonely\n") << QStringList() << "line 2: 1 column";
    // The text format takes at most five columns.
    QTest::newRow("text: six columns") << "text" << QByteArray("1\t2\t3\t4\t5\t6\n") << QStringList()
                                       << "line 1: more than 5 columns";
}

void TableFormatsTest::refuses()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, options);
    QFETCH(QString, reason);
    const Result<Deck> cards = read(format, write(QStringLiteral("bad"), content), optionsOf(options));
    // The reader must refuse; the reason must then start with the row's text, and the full reason
    // is printed when it does not.
    QVERIFY(!cards.ok());
    QVERIFY2(cards.reason().startsWith(reason), qPrintable(cards.reason()));
}

// The same sheet as LibreOffice Calc saves it three ways gives the same
// cards; read as a new user would first try it, each says what to do.
void TableFormatsTest::libreOfficeExports_data()
{
    // Names of sample files kept under tests/data/exchange in the source tree.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("refusal"); // without the options

    QTest::newRow("comma, UTF-8") << "calc-comma-utf8.csv"
                                  << "csv" << QStringList{"columns=question,answer,skip"}
                                  << "line 1, column 3: the right count \"german::unit1\" is not a count; name the "
                                     "columns with --columns (skip for a tag or a note)";
    QTest::newRow("semicolon, Windows-1252")
        << "calc-semicolon-1252.csv"
        << "csv" << QStringList{"columns=question,answer,skip", "encoding=windows-1252"}
        << "line 2: not UTF-8 text; give --encoding if it is in another";
    // A tab-separated file read by the csv reader: the separator is found from the content.
    QTest::newRow("tab, quoted") << "calc-tab-utf8.txt"
                                 << "csv" << QStringList{"columns=question,answer,skip"}
                                 << "line 1, column 3: the right count \"german::unit1\" is not a count";
}

void TableFormatsTest::libreOfficeExports()
{
    QFETCH(QString, file);
    QFETCH(QString, format);
    QFETCH(QStringList, options);
    QFETCH(QString, refusal);
    // The source folder comes from the environment; when the variable is unset the path begins
    // with "/tests", and the existence check fails and prints it.
    const QString path = qEnvironmentVariable("QUILLORY_SOURCE_DIR") + QStringLiteral("/tests/data/exchange/") + file;
    QVERIFY2(QFile::exists(path), qPrintable(path));
    const Result<Deck> cards = read(format, path, optionsOf(options));
    QVERIFY2(cards.ok(), qPrintable(cards.reason()));
    // All three files must give these four cards: a comma inside an answer, an answer holding a
    // semicolon and quotes, an answer over two lines, and a backslash kept literally.
    QCOMPARE(cards.value(),
        (Deck{card("Haus", "house, home"), card(QStringLiteral("café"), QStringLiteral("coffee; a \"café\"")),
            card("Preis", QStringLiteral("price: 3 €\nsecond line")), card("C:\\temp", QStringLiteral("über \\n"))}));
    // The same file with default options must be refused, with the advice the row gives.
    const Result<Deck> plain = read(format, path);
    QVERIFY(!plain.ok());
    QVERIFY2(plain.reason().startsWith(refusal), qPrintable(plain.reason()));
}

void TableFormatsTest::formatsByFileName()
{
    using Formats::Need;
    // Maps a file name and a need to the chosen format's name, or to an empty text when no format
    // serves that need.
    const auto name = [](const QString& path, Need what) {
        const Formats::Format* format = Formats::forFile(path, what);
        return format ? QString::fromLatin1(format->name) : QString();
    };
    // The extension is matched whatever its case.
    QCOMPARE(name("words.CSV", Need::Cards), QStringLiteral("csv"));
    QCOMPARE(name("words.tsv", Need::Cards), QStringLiteral("tsv"));
    // One extension can mean different formats by need: .txt is read with the text format but
    // written with quizlet.
    QCOMPARE(name("words.txt", Need::Cards), QStringLiteral("text"));
    QCOMPARE(name("words.txt", Need::Write), QStringLiteral("quizlet"));
    QCOMPARE(name("words.json", Need::Write), QStringLiteral("json"));
    // json can be written but not read into cards; docx serves only as a document.
    QCOMPARE(name("words.json", Need::Cards), QString());
    QCOMPARE(name("words.docx", Need::Document), QStringLiteral("docx"));
    QCOMPARE(name("words.docx", Need::Cards), QString());
    // patterns lists the name globs for a need; csv is not among the document globs.
    QVERIFY(Formats::patterns(Need::Document).contains(QStringLiteral("*.docx")));
    QVERIFY(!Formats::patterns(Need::Document).contains(QStringLiteral("*.csv")));

    // Reading a csv file as a document is refused, and the reason names the accepted pattern.
    const Result<Deck> notADocument = Formats::readDocument(write(QStringLiteral("words.csv"), "q,a\n"), {});
    QVERIFY(!notADocument.ok());
    QVERIFY2(notADocument.reason().contains(QStringLiteral("*.docx")), qPrintable(notADocument.reason()));
}

void TableFormatsTest::quizletRefusesWhatItCannotCarry()
{
    const Formats::Format* quizlet = Formats::byName(QStringLiteral("quizlet"));
    QVERIFY(quizlet);
    // Writes a deck with quizlet into an in-memory sink and returns "ok" or the refusal, copying
    // the written bytes out when asked. The three empty texts in the target are the ones the
    // picture test fills.
    const auto written = [quizlet](const Deck& deck, const QString& delimiter, std::string* bytes = nullptr) {
        StringSink sink;
        Formats::WriteTarget target{sink, QString(), QString(), QString(), {delimiter}};
        const Result<void> result = quizlet->write(deck, target);
        if (bytes)
            *bytes = sink.bytes();
        return result.ok() ? QStringLiteral("ok") : result.reason();
    };
    const Deck tab{card("q", "a"), card("q2", "a\tb")};
    // With no delimiter the separator is the tab, so a tab inside an answer cannot be written; the
    // reason names the card, counting from 1, and asks for a delimiter.
    QVERIFY(written(tab, QString()).startsWith(QStringLiteral("card 2: the answer holds a tab; give --delimiter")));
    std::string bytes;
    // With ";" the same deck is written, the tab kept inside the answer and each line ended by a
    // single LF.
    QCOMPARE(written(tab, QStringLiteral(";"), &bytes), QStringLiteral("ok"));
    QCOMPARE(QByteArray::fromStdString(bytes), QByteArray("q;a\nq2;a\tb\n"));
    // "\\t" is taken as the tab, so it fails as the default does.
    QVERIFY(written(tab, QStringLiteral("\\t")).startsWith(QStringLiteral("card 2: the answer holds a tab")));
    // A text that contains the delimiter is refused, with the delimiter quoted in the reason.
    QVERIFY(
        written({card("q", "a;b")}, QStringLiteral(";")).startsWith(QStringLiteral("card 1: the answer holds \";\"")));
    // A line break cannot be carried, whatever the delimiter.
    QVERIFY(written({card("line\nbreak", "a")}, QStringLiteral(";"))
                .startsWith(QStringLiteral("card 1: the question holds a line break")));
}

void TableFormatsTest::roundTrips_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("delimiter");
    // Whether the format carries right and wrong counts; where it does not, they read back as "0".
    QTest::addColumn<bool>("counts");
    QTest::newRow("csv") << "csv" << QString() << true;
    QTest::newRow("tsv") << "tsv" << QString() << true;
    QTest::newRow("quizlet") << "quizlet" << QString() << false;
    QTest::newRow("quizlet, delimiter") << "quizlet"
                                        << "|" << false;
}

void TableFormatsTest::roundTrips()
{
    QFETCH(QString, format);
    QFETCH(QString, delimiter);
    QFETCH(bool, counts);
    // Texts with backslashes, quotes, commas, semicolons and non-ASCII letters, and counts above
    // 9, must survive writing and reading back.
    Deck deck{card("C:\\temp", "\\n stays", "3", "1"), card(QStringLiteral("ünï,cödé;"), "\"quoted\"", "0", "12")};
    // A line break and a tab go only into formats that can carry them; quizlet refuses both, as
    // the previous test shows.
    if (format != QLatin1String("quizlet"))
        deck.push_back(card("two\nlines", "tab\there", "1", "1"));
    const Formats::Format* chosen = Formats::byName(format);
    StringSink sink;
    // An empty delimiter leaves the format's own separator in place.
    Formats::WriteTarget target{sink, QString(), QString(), QString(), {delimiter}};
    const Result<void> written = chosen->write(deck, target);
    QVERIFY2(written.ok(), qPrintable(written.reason()));
    // The file takes the format name as its extension.
    const QString path = write(QStringLiteral("round.") + format, QByteArray::fromStdString(sink.bytes()));
    Formats::ReadOptions options;
    options.delimiter = delimiter;
    // Read back with the same delimiter it was written with.
    Result<Deck> again = chosen->readCards(path, options);
    QVERIFY2(again.ok(), qPrintable(again.reason()));
    // Formats without counts read every count as "0", so the expected deck is lowered to match.
    if (!counts) {
        for (Card& card : deck)
            card[CardField::RightCount] = card[CardField::WrongCount] = QStringLiteral("0");
    }
    QCOMPARE(again.value(), deck);
}

// Exported with its pictures beside the file, a table comes back with them
// on import, from any folder.
void TableFormatsTest::exportedPicturesComeBackOnImport()
{
    // The picture's bytes are arbitrary; the test checks only that the file is copied and referred
    // to.
    const QString picture = write(QStringLiteral("dog.png"), "not really a png");
    // Two cards share one picture, and the middle card has none.
    const Deck deck{card("q", "a", "0", "0", picture), card("q2", "a2"), card("q3", "a3", "0", "0", picture)};
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("out")));
    const QString out = m_dir.filePath(QStringLiteral("out/cards.csv"));
    StringSink sink;
    // The target gives the deck file, the folder the pictures are copied into (the table's path
    // plus ".media") and the prefix written before each picture name in the table.
    Formats::WriteTarget target{sink, m_dir.filePath(QStringLiteral("deck.flashcards")), out + ".media",
        QStringLiteral("cards.csv.media/"), {}};
    const Formats::Format* csv = Formats::byName(QStringLiteral("csv"));
    QVERIFY(csv->write(deck, target).ok());
    // The picture keeps its own name in the media folder.
    QVERIFY(QFile::exists(out + ".media/dog.png"));
    // The table refers to the picture by the relative prefix plus its name, and the csv line ends
    // in CR LF.
    QVERIFY(QByteArray::fromStdString(sink.bytes()).contains("q,a,0,0,cards.csv.media/dog.png\r\n"));
    // The sink only holds bytes; they are written to the table's path so the relative picture path
    // has a folder to resolve against.
    QFile file(out);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(sink.bytes()));
    file.close();

    // The table sits in out/, while reads() left the working folder at m_dir, so the expected
    // absolute path shows the relative path is resolved beside the table.
    const Result<Deck> again = csv->readCards(out, {});
    QVERIFY2(again.ok(), qPrintable(again.reason()));
    QCOMPARE(again.value()[0][CardField::PicturePath], out + ".media/dog.png");
    // A card without a picture keeps an empty path.
    QCOMPARE(again.value()[1][CardField::PicturePath], QString());
}

void TableFormatsTest::importedPicturesAreCopiedOnce()
{
    // The upper-case extension and the file without one show how the copied names are formed.
    const QString dog = write(QStringLiteral("Dog.PNG"), "dog");
    const QString cat = write(QStringLiteral("cat"), "cat");
    Deck deck{card("q1", "a1", "0", "0", dog), card("q2", "a2"), card("q3", "a3", "0", "0", cat),
        card("q4", "a4", "0", "0", dog)};
    const QString staging = m_dir.filePath(QStringLiteral("staging"));
    // The folder is a Windows path that need not exist: the files are copied into staging, and the
    // cards are given paths under folder.
    const QString folder = QStringLiteral("C:/decks/Quillory_images/v.flashcards_images");
    QVERIFY(ImportPictures::copy(deck, folder, staging, Platform::Style::Windows).ok());
    // Three picture cards give two files, because the shared dog picture is copied once. Names are
    // "image" plus a number counted from 1 in order of first appearance, with the extension
    // lower-cased, and no extension when the source has none.
    QCOMPARE(QDir(staging).entryList(QDir::Files), (QStringList{"image1.png", "image2"}));
    // Windows style turns the forward slashes of folder into backslashes.
    QCOMPARE(
        deck[0][CardField::PicturePath], QStringLiteral("C:\\decks\\Quillory_images\\v.flashcards_images\\image1.png"));
    QCOMPARE(deck[1][CardField::PicturePath], QString());
    QCOMPARE(
        deck[2][CardField::PicturePath], QStringLiteral("C:\\decks\\Quillory_images\\v.flashcards_images\\image2"));
    // The second card with the dog picture gets the path of the first copy, not a new file.
    QCOMPARE(deck[3][CardField::PicturePath], deck[0][CardField::PicturePath]);
}

void TableFormatsTest::missingImportedPictureIsRefused()
{
    // The picture is named but never created; the failing card is the second.
    Deck deck{card("q1", "a1"), card("q2", "a2", "0", "0", m_dir.filePath(QStringLiteral("gone.jpeg")))};
    const Result<void> copied = ImportPictures::copy(deck, m_dir.filePath(QStringLiteral("pictures")),
        m_dir.filePath(QStringLiteral("staging2")), Platform::current());
    QVERIFY(!copied.ok());
    // unwritable stays empty: the refusal concerns a missing source, not a place that could not be
    // written.
    QVERIFY(copied.unwritable().isEmpty());
    QVERIFY2(
        copied.reason().startsWith(
            QStringLiteral("card 2: the picture \"%1\" is not there").arg(m_dir.filePath(QStringLiteral("gone.jpeg")))),
        qPrintable(copied.reason()));
}

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TableFormatsTest)
#include "TableFormatsTest.moc"
