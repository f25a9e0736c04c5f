// quillory-deck create and update, run as a process, with the window's
// Create as the measure of what create must make.

#include "cli/DeckToolRun.h"
#include "commands/CreateFlashcards.h"
#include "docx/DocxFixture.h"
#include "shell/MainWindow.h"
#include "shell/Seam.h"
#include "storage/DeckFile.h"
#include "support/TestWorkspace.h"

#include <QDirIterator>
#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif
#include <QtTest>

using namespace Wml;

// Registers Deck as a metatype so that update_data can carry old and expected decks in QTest data
// columns.
Q_DECLARE_METATYPE(Deck)

namespace {

using Files = QMap<QString, QByteArray>;

// Every file below `folder`, by its path inside it.
Files filesBelow(const QString& folder)
{
    // Keys are paths relative to `folder` and values are the file bytes, with hidden files
    // included. Comparing two of these maps therefore catches any file added, removed or changed.
    // Empty folders are not listed, which is why the tests also check entryList.
    Files files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), fileBytes(path));
    }
    return files;
}

// A table cell whose only paragraph holds a drawing that refers to `id`.
QString pictureCell(const QString& id)
{
    return QStringLiteral("<w:tc>%1</w:tc>").arg(paragraph(drawing(id)));
}

// Rows with and without pictures, a row skipped, a picture before the table.
DocxFixture mixedDocument()
{
    // The leading picture sits outside any row, so it belongs to no card. The four-cell row is the
    // skipped one, and the last row's third cell is empty, so it has no picture.
    return DocxFixture(paragraph(drawing("rIdPic1"))
        + table(row(cell("la maison") + cell("the house"))
            + row(cell("le chat") + cell("the cat") + pictureCell("rIdPic2"))
            + row(cell("skipped") + cell("row") + cell("of") + cell("four"))
            + row(cell("le chien") + cell("the dog") + cell(""))));
}

// Each inner list becomes one row. A text that starts with "rIdPic" becomes a picture cell for
// that id, and any other text becomes a plain cell. For example, {{"le chat", "the cat",
// "rIdPic3"}} gives one row of two text cells and one picture cell. All rows are wrapped in a
// single table.
QString rows(const QList<QStringList>& cards)
{
    QString xml;
    for (const QStringList& card : cards) {
        QString cells;
        for (const QString& text : card)
            cells += text.startsWith("rIdPic") ? pictureCell(text) : cell(text);
        xml += row(cells);
    }
    return table(xml);
}

}

// Every test works in its own folder inside the shared workspace and compares what the tool wrote
// there with expectations.
class TestDeckToolDocuments : public QObject {
    Q_OBJECT

    TestWorkspace workspace;

    // Runs the deck tool with `arguments`, passing the workspace path to runDeckTool.
    ToolRun tool(const QStringList& arguments) const { return runDeckTool(arguments, workspace.path()); }
    // Removes and then recreates the folder, so a rerun under the same name starts empty. Callers
    // build `name` from the data tag, so each data row gets its own folder.
    QString folderFor(const QString& name) const
    {
        const QString folder = workspace.file(name);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        return folder;
    }

private slots:
    // intercept is called once before all tests. createMatchesWindow then queues the name the
    // window opens and takes the message boxes the window showed.
    void initTestCase() { Seam::Testing::intercept(); }
    // Taking the boxes before each test discards any left over, so value(0) in createMatchesWindow
    // is that test's own first box.
    void init() { Seam::Testing::takeMessageBoxes(); }

    void createMatchesWindow_data();
    void createMatchesWindow();
    void createFailureWritesNothing_data();
    void createFailureWritesNothing();
    void documentNotThere_data();
    void documentNotThere();
    void update_data();
    void update();
    void updateFailures_data();
    void updateFailures();
    void updatePastFileSizeLimit();
    void failedUpdateKeepsLinkedPictureFolder();
    void updateOverReadOnlyPictures();
};

// Each .docx in the source tree's tests/data becomes a row with a default fixture. The last three
// rows build their document from a fixture and leave `source` empty.
void TestDeckToolDocuments::createMatchesWindow_data()
{
    QTest::addColumn<QString>("source"); // a real document, or empty for `fixture`
    QTest::addColumn<DocxFixture>("fixture");
    const QDir data(qEnvironmentVariable("QUILLORY_SOURCE_DIR") + "/tests/data");
    for (const QString& name : data.entryList({"*.docx"}, QDir::Files))
        QTest::newRow(qPrintable(name)) << data.filePath(name) << DocxFixture();
    QTest::newRow("pictures, skipped rows") << QString() << mixedDocument();
    // Its only row has four cells, the kind that is skipped, so the document makes no card.
    QTest::newRow("no row makes a card") << QString() << DocxFixture(rows({{"1", "2", "3", "4"}}));
    // The one-cell second row makes no card, so the deck holds exactly one card and the summary
    // uses the singular "card".
    QTest::newRow("one card") << QString() << DocxFixture(rows({{"un", "one"}, {"skipped"}}));
    // At least four real documents must be found, so a wrong QUILLORY_SOURCE_DIR fails here rather
    // than leaving only fixture rows.
    QVERIFY(data.entryList({"*.docx"}).size() >= 4);
}

// The window's Create runs first, and whatever it writes is the measure. Its deck and pictures are
// then removed, and the tool's create must write the same names with the same bytes.
void TestDeckToolDocuments::createMatchesWindow()
{
    QFETCH(QString, source);
    QFETCH(DocxFixture, fixture);
    const QString folder = folderFor("same " + QString(QTest::currentDataTag()));
    // The blank and the non-ASCII heart make the path pass intact through the command line and the
    // tool's output.
    const QString document = folder + "/Verbs ❤.docx";
    QVERIFY(source.isEmpty() ? fixture.write(document) : QFile::copy(source, document));
    const QString deckFile = folder + "/Verbs ❤.flashcards";

    MainWindow mw(1920, 1040);
    Seam::Testing::queueOpenFileName(document);
    CreateFlashcards::Load(mw);
    // Counts as created only when the first message box reads "Success". If no box was shown,
    // value(0) is a default entry and `created` is false.
    const bool created = Seam::Testing::takeMessageBoxes().value(0).text == QStringLiteral("Success");
    const Files byWindow = filesBelow(folder);
    QCOMPARE(byWindow.contains("Verbs ❤.flashcards"), created);

    QFile::remove(deckFile);
    // The window's pictures are removed too, so that byTool can only match byWindow if the tool
    // writes them itself.
    QDir(folder + "/Quillory_images").removeRecursively();
    const ToolRun run = tool({"create", document});
    const Files byTool = filesBelow(folder);
    if (!created || mw.flashcards->empty()) {
        // A document the window refuses (no table, for one) is refused here
        // too, and so is one that makes no card, whose deck nothing could
        // open; nothing at all is written.
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.errLines().size(), 1);
        QVERIFY2(run.err.startsWith((document + ": ").toUtf8()), run.err.constData());
        QCOMPARE(byTool.keys(), QStringList{"Verbs ❤.docx"});
        // entryList also sees empty folders, which filesBelow misses, so even an empty
        // Quillory_images left behind would fail this check.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{"Verbs ❤.docx"});
        return;
    }
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    const size_t cards = mw.flashcards->size();
    QCOMPARE(
        run.out, QStringLiteral("%1: %2 %3\n").arg(deckFile).arg(cards).arg(cards == 1 ? "card" : "cards").toUtf8());
    // The keys are compared first, so a mismatch prints the file names. Then the whole maps, bytes
    // included, are compared.
    QCOMPARE(byTool.keys(), byWindow.keys());
    QVERIFY(byTool == byWindow);
}

void TestDeckToolDocuments::createFailureWritesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("madeBefore"); // a deck and its pictures from an earlier create
    QTest::newRow("not a package") << QByteArray("plain text, not a zip") << false;
    QTest::newRow("not a package, earlier deck") << QByteArray("plain text, not a zip") << true;
    QTemporaryDir scratch;
    // Builds a document with a picture but no table in a scratch folder and reads its bytes back,
    // so the row carries content rather than a path.
    QVERIFY(DocxFixture(paragraph(drawing("rIdPic1"))).write(scratch.filePath("n.docx")));
    QTest::newRow("no table, earlier deck") << fileBytes(scratch.filePath("n.docx")) << true;
}

void TestDeckToolDocuments::createFailureWritesNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, madeBefore);
    const QString folder = folderFor("broken " + QString(QTest::currentDataTag()));
    if (madeBefore) {
        QVERIFY(mixedDocument().write(folder + "/Verbs.docx"));
        QCOMPARE(tool({"create", folder + "/Verbs.docx"}).exitCode, 0);
        // A file of the user's own inside the pictures folder must also outlast the failed create.
        QVERIFY(writeBytes(folder + "/Quillory_images/Verbs.flashcards_images/mine.txt", "a user's own file"));
    }
    QVERIFY(writeBytes(folder + "/Verbs.docx", content));
    const Files before = filesBelow(folder);

    const ToolRun run = tool({"create", folder + "/Verbs.docx"});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.errLines().size(), 1);
    QVERIFY2(run.err.startsWith((folder + "/Verbs.docx: ").toUtf8()), run.err.constData());
    QVERIFY(filesBelow(folder) == before);
    // Three entries mean the document, the earlier Verbs.flashcards and Quillory_images. One entry
    // means the document alone.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), madeBefore ? 3 : 1);
}

void TestDeckToolDocuments::documentNotThere_data()
{
    // "<folder>/" stands for the test's folder, which holds the deck
    // Mine.flashcards and a folder Lessons.docx.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line");
    QTest::newRow("create: no such document")
        << QStringList{"create", "<folder>/Verbs.docx"} << "<folder>/Verbs.docx: no such file";
    QTest::newRow("create: a folder") << QStringList{"create", "<folder>/Lessons.docx"}
                                      << "<folder>/Lessons.docx: is a folder";
    QTest::newRow("update: no such document") << QStringList{"update", "<folder>/Mine.flashcards",
        "<folder>/Verbs.docx"} << "<folder>/Verbs.docx: no such file";
    // Even with --dry-run, a folder given as the document gives the same error line.
    QTest::newRow("update: a folder") << QStringList{"update", "--dry-run", "<folder>/Mine.flashcards",
        "<folder>/Lessons.docx"} << "<folder>/Lessons.docx: is a folder";
}

// A document that is not there, or a folder, is told as what it is.
void TestDeckToolDocuments::documentNotThere()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);
    const QString folder = folderFor("not there " + QString(QTest::currentDataTag()));
    // A one-card deck whose two counts are 9 and 1 and which has no picture, so any change to it
    // would show in `before`.
    QVERIFY(DeckFile::write(folder + "/Mine.flashcards", {{"q", "a", "9", "1", ""}}));
    // Makes a directory named Lessons.docx, for the rows that pass a folder where a document is
    // expected.
    QVERIFY(QDir(folder).mkpath("Lessons.docx"));
    const Files before = filesBelow(folder);

    // "<folder>" in each argument is replaced by this row's folder path.
    const ToolRun run = tool(arguments.replaceInStrings("<folder>", folder));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    // Standard error must be exactly that one line plus a newline, with nothing else.
    QCOMPARE(run.err, line.replace("<folder>", folder).toUtf8() + "\n");
    QVERIFY(filesBelow(folder) == before);
    // Checks for Mine.flashcards and Lessons.docx. The empty Lessons.docx folder is invisible to
    // filesBelow, so entryList checks it here.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 2);
}

void TestDeckToolDocuments::update_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<Deck>("old");
    QTest::addColumn<QString>("document");
    QTest::addColumn<Deck>("expected");
    QTest::addColumn<QString>("said"); // the plan, then the summary line about <deck>

    // Three cards whose counts, printed in the plan as 3/1, 2/2 and 7/0, must be kept or lost as
    // each row expects.
    const Deck numbers{{"un", "one", "3", "1", ""}, {"deux", "two", "2", "2", ""}, {"trois", "three", "7", "0", ""}};
    // Keeps "un | one", rewords the answer of "deux", and has "quatre" where "trois" was.
    const QString edited = rows({{"un", "one"}, {"deux", "two (edited)"}, {"quatre", "four"}});
    // With exact matching, the reworded "deux" counts as a new card with counts 0/0 and the old
    // one goes. That gives kept 1 (un), added 2 (deux, quatre) and dropped 2 (deux, trois).
    QTest::newRow("exact: kept, edited, added, dropped")
        << QStringList{"--match", "exact"} << numbers << edited
        << Deck{{"un", "one", "3", "1", ""}, {"deux", "two (edited)", "0", "0", ""}, {"quatre", "four", "0", "0", ""}}
        << "new      row 2: deux | two (edited)\n"
           "new      row 3: quatre | four\n"
           "going    card 2 with 2/2: deux | two\n"
           "going    card 3 with 7/0: trois | three\n"
           "unchanged 1 card\n"
           "<deck>: kept 1, added 2, dropped 2";
    // With default matching, the same question with a new answer is an edit that keeps 2/2. Only
    // "quatre" is added and only "trois" is dropped.
    QTest::newRow("edited: a reworded answer keeps its counts")
        << QStringList() << numbers << edited
        << Deck{{"un", "one", "3", "1", ""}, {"deux", "two (edited)", "2", "2", ""}, {"quatre", "four", "0", "0", ""}}
        << "edited   row 2, card 2 keeps 2/2: deux | two → two (edited) (same question)\n"
           "new      row 3: quatre | four\n"
           "going    card 3 with 7/0: trois | three\n"
           "unchanged 1 card\n"
           "<deck>: kept 2, added 1, dropped 1";
    // The two equal old cards match the first two equal rows in order and keep 3/1 and 5/x, with
    // the count "x" kept as written. The third row is new, with counts 0/0.
    QTest::newRow("same pair matched in order")
        << QStringList() << Deck{{"a", "b", "3", "1", ""}, {"a", "b", "5", "x", ""}}
        << rows({{"a", "b"}, {"a", "b"}, {"a", "b"}})
        << Deck{{"a", "b", "3", "1", ""}, {"a", "b", "5", "x", ""}, {"a", "b", "0", "0", ""}}
        << "new      row 3: a | b\nunchanged 2 cards\n<deck>: kept 2, added 1, dropped 0";
    // The deck follows the document's new order. A changed letter case, a corrected spelling and
    // an added full stop count as small edits, so counts 2/0 stay and nothing is added or dropped.
    QTest::newRow("moved rows, case and punctuation")
        << QStringList()
        << Deck{{"a", "1", "1", "0", ""}, {"c", "3", "3", "0", ""}, {"to recieve", "recibir", "2", "0", ""}}
        << rows({{"c", "3"}, {"a", "1"}, {"To receive", "recibir."}})
        << Deck{{"c", "3", "3", "0", ""}, {"a", "1", "1", "0", ""}, {"To receive", "recibir.", "2", "0", ""}}
        << "edited   row 3, card 3 keeps 2/0: to recieve → To receive | recibir → recibir. (small edits)\n"
           "unchanged 2 cards\n"
           "<deck>: kept 3, added 0, dropped 0";
    // An old picture path from another machine is replaced by image1.jpeg in the deck's own
    // pictures folder. The card still counts as unchanged.
    QTest::newRow("pictures in the deck's own folder")
        << QStringList() << Deck{{"le chat", "the cat", "4", "4", "C:\\old\\image9.jpeg"}}
        << rows({{"le chat", "the cat", "rIdPic3"}, {"le chien", "the dog", ""}})
        << Deck{{"le chat", "the cat", "4", "4", "<folder>/Quillory_images/Mine.flashcards_images/image1.jpeg"},
               {"le chien", "the dog", "0", "0", ""}}
        << "new      row 2: le chien | the dog\nunchanged 1 card\n<deck>: kept 1, added 1, dropped 0";
}

// Runs --dry-run first, which must print the same plan and change nothing. The real update must
// then print the same lines and write the expected deck.
void TestDeckToolDocuments::update()
{
    QFETCH(QStringList, options);
    QFETCH(Deck, old);
    QFETCH(QString, document);
    QFETCH(Deck, expected);
    QFETCH(QString, said);
    const QString folder = folderFor("update " + QString(QTest::currentDataTag()));
    const QString deckFile = folder + "/Mine.flashcards";
    QVERIFY(DeckFile::write(deckFile, old));
    QVERIFY(DocxFixture(document).write(folder + "/Edited.docx"));
    // Expected picture paths name "<folder>" and are only completed here with the row's real
    // folder.
    for (Card& card : expected)
        card[CardField::PicturePath].replace("<folder>", folder);
    const QString line = said.replace("<deck>", deckFile) + "\n";
    const QString oldPicture = folder + "/Quillory_images/Mine.flashcards_images/old.jpeg";
    // A stale picture in the deck's pictures folder, which the real update must remove.
    QVERIFY(writeBytes(oldPicture, "from the last update"));

    const Files before = filesBelow(folder);
    const ToolRun dry
        = tool(QStringList{"update", "--dry-run"} + options + QStringList{deckFile, folder + "/Edited.docx"});
    QCOMPARE(dry.err, QByteArray());
    QCOMPARE(dry.exitCode, 0);
    QCOMPARE(dry.out, line.toUtf8());
    QVERIFY(filesBelow(folder) == before);
    // Checks for Mine.flashcards, Edited.docx and the Quillory_images that writeBytes created. The
    // dry run adds no folder of its own.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 3);

    const ToolRun run = tool(QStringList{"update"} + options + QStringList{deckFile, folder + "/Edited.docx"});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, line.toUtf8());
    const Result<Deck> read = DeckFile::read(deckFile);
    QVERIFY(read);
    const Deck& updated = read.value();
    QCOMPARE(updated, expected);
    QVERIFY(!QFileInfo::exists(oldPicture));
    // Nothing set aside on the way is left behind.
    const QStringList pictureFolders
        = QDir(folder + "/Quillory_images").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // The folder may be empty when the update leaves no pictures folder at all. Otherwise it may
    // hold only the deck's own folder.
    QVERIFY2(pictureFolders.isEmpty() || pictureFolders == QStringList{"Mine.flashcards_images"},
        qPrintable(pictureFolders.join(',')));
    // The only picture in these rows is rIdPic3, so every stored picture path must hold
    // pictureBytes(3).
    for (const Card& card : updated) {
        if (!card[CardField::PicturePath].isEmpty())
            QCOMPARE(fileBytes(card[CardField::PicturePath]), pictureBytes(3));
    }
}

void TestDeckToolDocuments::updateFailures_data()
{
    QTest::addColumn<QString>("deck"); // in the test's folder
    QTest::addColumn<QByteArray>("content"); // of the document
    QTest::addColumn<QString>("named"); // the file the line names
    // Scratch documents are read back as bytes while the scratch folder still exists.
    QTemporaryDir scratch;
    QVERIFY(DocxFixture(rows({{"new", "card"}})).write(scratch.filePath("d.docx")));
    const QByteArray good = fileBytes(scratch.filePath("d.docx"));
    QTest::newRow("document not a package") << "Mine.flashcards" << QByteArray("not a zip") << "Edited.docx";
    // The line then names the deck that is missing, not the document.
    QTest::newRow("no such deck") << "Missing.flashcards" << good << "Missing.flashcards";
    // updateFailures writes "garbage" to this file, so it exists but cannot be read as a deck.
    QTest::newRow("deck not a deck") << "Garbage.flashcards" << good << "Garbage.flashcards";
    // The deck would hold no card: nothing could open it, and its cards'
    // counts would be gone.
    QVERIFY(DocxFixture(rows({{"1", "2", "3", "4"}, {"alone"}})).write(scratch.filePath("none.docx")));
    // A four-cell row and a one-cell row, neither of which makes a card.
    QTest::newRow("document makes no card")
        << "Mine.flashcards" << fileBytes(scratch.filePath("none.docx")) << "Edited.docx";
}

void TestDeckToolDocuments::updateFailures()
{
    QFETCH(QString, deck);
    QFETCH(QByteArray, content);
    QFETCH(QString, named);
    const QString folder = folderFor("update fails " + QString(QTest::currentDataTag()));
    QVERIFY(DeckFile::write(folder + "/Mine.flashcards", {{"q", "a", "9", "1", ""}}));
    QVERIFY(writeBytes(folder + "/Garbage.flashcards", "garbage"));
    QVERIFY(writeBytes(folder + "/Quillory_images/Mine.flashcards_images/image1.jpeg", "old picture"));
    QVERIFY(writeBytes(folder + "/Edited.docx", content));
    const Files before = filesBelow(folder);

    // The deck path comes from the row, while the document is always Edited.docx.
    const ToolRun run = tool({"update", folder + '/' + deck, folder + "/Edited.docx"});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.errLines().size(), 1);
    // The single error line must begin with the path of the file it blames, followed by ": ".
    QVERIFY2(run.err.startsWith((folder + '/' + named + ": ").toUtf8()), run.err.constData());
    // The deck, the garbage file, the old picture and the document must all be exactly as they
    // were.
    QVERIFY(filesBelow(folder) == before);
}

// A picture that passes a file size limit: the one line names that picture,
// where it would have stood, with the system's reason; the old deck and its
// pictures stay as they were and nothing else is left.
void TestDeckToolDocuments::updatePastFileSizeLimit()
{
    const QString folder = folderFor("update past limit");
    QVERIFY(DeckFile::write(folder + "/Mine.flashcards", {{"q", "a", "9", "1", ""}}));
    QVERIFY(writeBytes(folder + "/Quillory_images/Mine.flashcards_images/image1.jpeg", "old picture"));
    // An 8192-byte picture part, twice the 4096 handed to runDeckTool, so writing that picture
    // fails with "File too large".
    QVERIFY(DocxFixture(rows({{"le chat", "the cat", "rIdPic1"}}))
                .withPart("word/media/image1.png", QByteArray(8192, 'p'))
                .write(folder + "/Edited.docx"));
    const Files before = filesBelow(folder);

    const ToolRun run = runDeckTool({"update", folder + "/Mine.flashcards", folder + "/Edited.docx"}, folder, 4096);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err,
        (folder + "/Quillory_images/Mine.flashcards_images/image1.jpeg: cannot be written: File too large\n").toUtf8());
    QVERIFY(filesBelow(folder) == before);
    // No leftover folder may stand beside the deck's pictures folder.
    QCOMPARE(QDir(folder + "/Quillory_images").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList{"Mine.flashcards_images"});
}

// A picture folder that is a link to a folder elsewhere: an update that fails
// after the pictures were read leaves the link exactly as it was.
void TestDeckToolDocuments::failedUpdateKeepsLinkedPictureFolder()
{
    const QString folder = folderFor("update linked");
    QVERIFY(DeckFile::write(folder + "/Mine.flashcards", {{"q", "a", "9", "1", ""}}));
    QVERIFY(writeBytes(folder + "/elsewhere/image1.jpeg", "old picture"));
    QVERIFY(QDir().mkpath(folder + "/Quillory_images"));
    // The deck's pictures folder is a symbolic link to `elsewhere`, which holds the old picture.
    QVERIFY(QFile::link(folder + "/elsewhere", folder + "/Quillory_images/Mine.flashcards_images"));
    // Its pictures are read, then it proves to hold no table.
    QVERIFY(DocxFixture(paragraph(drawing("rIdPic1"))).write(folder + "/Edited.docx"));
    const Files before = filesBelow(folder);

    const ToolRun run = tool({"update", folder + "/Mine.flashcards", folder + "/Edited.docx"});
    QCOMPARE(run.exitCode, 1);
    // The link must still point to `elsewhere`, and the old picture there must be unchanged.
    QCOMPARE(QFileInfo(folder + "/Quillory_images/Mine.flashcards_images").symLinkTarget(), folder + "/elsewhere");
    QVERIFY(filesBelow(folder) == before);
}

// Old pictures that cannot be removed (a read-only folder) are refused before
// anything changes, rather than left behind beside the new ones.
void TestDeckToolDocuments::updateOverReadOnlyPictures()
{
#if defined(Q_OS_UNIX)
    // The superuser can write into a read-only folder anyway, so the test is skipped for it.
    if (geteuid() == 0)
        QSKIP("the superuser writes into a read-only folder all the same");
#endif
    const QString folder = folderFor("update read-only");
    const QString pictures = folder + "/Quillory_images/Mine.flashcards_images";
    QVERIFY(DeckFile::write(folder + "/Mine.flashcards", {{"q", "a", "9", "1", ""}}));
    QVERIFY(writeBytes(pictures + "/image1.jpeg", "old picture"));
    QVERIFY(DocxFixture(rows({{"le chat", "the cat", "rIdPic1"}})).write(folder + "/Edited.docx"));
    // Owner read and execute only, so the old picture can be read but neither removed nor
    // replaced.
    QVERIFY(QFile::setPermissions(pictures, QFile::ReadOwner | QFile::ExeOwner));
    const Files before = filesBelow(folder);

    const ToolRun run = tool({"update", folder + "/Mine.flashcards", folder + "/Edited.docx"});
    // Write permission is restored before any check can return, so a failing check does not leave
    // a folder the workspace cannot remove.
    QFile::setPermissions(pictures, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(run.exitCode, 1);
    // The single line names the pictures folder itself, with the system's reason.
    QCOMPARE(run.err, (pictures + ": cannot be written: Permission denied\n").toUtf8());
    QVERIFY(filesBelow(folder) == before);
    QCOMPARE(QDir(folder + "/Quillory_images").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList{"Mine.flashcards_images"});
}

// QTEST_MAIN provides the application object that the MainWindow in createMatchesWindow needs.
QTEST_MAIN(TestDeckToolDocuments)
#include "TestDeckToolDocuments.moc"
