// quillory-deck import of spreadsheets, run as a process: the same cards
// from a workbook saved by Calc as .xlsx and as .ods, the sheet chosen by
// name, and a spreadsheet that cannot be read refused in one line with the
// deck as it was.

#include "cli/DeckToolRun.h"
#include "storage/DeckFile.h"

#include <QTemporaryDir>
#include <QtTest>

// Every slot runs the tool inside this one temporary folder, which holds the workbooks copied in
// initTestCase. Bare file names in the arguments resolve because the folder is the tool's working
// directory.
class SheetImportTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;

    QString path(const QString& name) const { return folder.filePath(name); }
    // No file size limit is passed, so the tool is started directly rather than through a shell.
    ToolRun tool(const QStringList& arguments) const { return runDeckTool(arguments, folder.path()); }

private slots:
    void initTestCase();
    void sameDeckFromEitherFile();
    void refusals_data();
    void refusals();
};

void SheetImportTest::initTestCase()
{
    // The workbooks come from the source tree named by QUILLORY_SOURCE_DIR. A copy that fails
    // stops the whole test case at its QVERIFY.
    const QString data = qEnvironmentVariable("QUILLORY_SOURCE_DIR") + QStringLiteral("/tests/data/exchange/");
    for (const char* name : {"sheets.xlsx", "sheets.ods"})
        QVERIFY(QFile::copy(data + name, path(name)));
    // This file holds plain CSV text under an .xlsx name. The tool goes by the extension and must
    // refuse it as a spreadsheet, as the "not a spreadsheet" row expects.
    QVERIFY(writeBytes(path("text.xlsx"), "question,answer\n"));
}

void SheetImportTest::sameDeckFromEitherFile()
{
    // Both workbooks must give these same three cards, each as question, answer, right count,
    // wrong count and picture.
    const Deck expected{{"der Hund", "the dog", "3", "1", ""}, {"die Katze", "the cat", "0", "2", ""},
        {"das Pferd", "the horse", "0", "0", ""}};
    for (const QString file : {"sheets.xlsx", "sheets.ods"}) {
        const QString deck = file + ".flashcards";
        // The workbooks hold several sheets; "--sheet Deck" picks the one whose rows match the
        // expected deck.
        const ToolRun run = tool({"import", "--sheet", "Deck", file, deck});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        // On success the tool prints the deck path as given and the card count on standard output,
        // and prints nothing on standard error.
        QCOMPARE(run.out, (deck + ": 3 cards\n").toUtf8());
        const Result<Deck> read = DeckFile::read(path(deck));
        QVERIFY2(read, qPrintable(read.reason()));
        QCOMPARE(read.value(), expected);
    }
}

void SheetImportTest::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line");
    QTest::newRow("not a spreadsheet") << QStringList{"text.xlsx"} << "text.xlsx: not a zip package\n";
    QTest::newRow("no such sheet") << QStringList{"--sheet", "Nouns", "sheets.ods"}
                                   << "sheets.ods: no sheet is named \"Nouns\"; the sheets are \"Cards\", \"Verbs\", "
                                      "\"Numbers\", \"Deck\"\n";
    // Column C of this sheet holds something that is not a count; its first cell is empty, so the
    // tool must name cell C1 and suggest --columns.
    QTest::newRow("a note where a count would be")
        << QStringList{"--sheet", "Verbs", "sheets.xlsx"}
        << "sheets.xlsx: cell C1: the right count \"\" is not a count; name the columns with --columns (skip for a "
           "tag or a note)\n";
}

void SheetImportTest::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);
    const Deck kept{{"kept", "as it was", "1", "2", ""}};
    // Each row rewrites the target, so every refusal starts from the same known deck and can be
    // checked byte for byte afterwards.
    QVERIFY(DeckFile::write(path("target.flashcards"), kept));
    const QByteArray before = fileBytes(path("target.flashcards"));

    const ToolRun run = tool(QStringList{"import"} + arguments + QStringList{"target.flashcards"});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(QString::fromUtf8(run.err), line);
    QCOMPARE(fileBytes(path("target.flashcards")), before);
    // A refused import must not leave behind the picture folder that a successful import would
    // create for this deck.
    QVERIFY(!QFileInfo::exists(path("Quillory_images/target.flashcards_images")));
}

QTEST_GUILESS_MAIN(SheetImportTest)
#include "SheetImportTest.moc"
