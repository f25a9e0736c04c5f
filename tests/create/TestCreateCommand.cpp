// The Create command through the real window, the dialog and the boxes
// answered through the seam.

#include "commands/CreateFlashcards.h"
#include "docx/DocxFixture.h"
#include "shell/MainWindow.h"
#include "shell/Seam.h"
#include "storage/ConfigFile.h"
#include "storage/DeckFile.h"
#include "support/DialogListing.h"
#include "support/FileSizeLimit.h"
#include "support/Python.h"
#include "support/TestWorkspace.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QProgressBar>
#include <QStatusBar>
#include <QtTest>

using namespace Wml;

namespace {

// Reads the setting back from the config file on disk rather than from mw.config, so a check sees
// what was saved. An unreadable file gives "<unreadable>", which matches no directory, so the
// comparison fails instead of passing on an empty text.
QString configDirectory(const MainWindow& mw, const QString& key)
{
    const Result<SettingsMap> onDisk = ConfigFile::load(mw.configfile);
    return onDisk ? onDisk.value().text(key) : QStringLiteral("<unreadable>");
}

// The deck as CPython's pickle reads it, as JSON.
QByteArray pickleAsJson(const QString& deckFile)
{
    // Python prints the unpickled deck with no spaces after commas and colons, the same shape
    // QJsonDocument's compact form gives, so the two byte strings can be compared directly. If
    // Python fails to start or run, the output is empty and the comparison fails.
    QProcess python;
    python.start(pythonPath(),
        {QStringLiteral("-c"),
            QStringLiteral("import json, pickle, sys; print(json.dumps(pickle.load(open(sys.argv[1], 'rb')), "
                           "separators=(',', ':')))"),
            deckFile});
    python.waitForFinished();
    // trimmed() drops the newline that print adds.
    return python.readAllStandardOutput().trimmed();
}

// Builds the same shape as the pickled deck: one array per card, holding the card's fields as
// strings in order.
QByteArray asJson(const Deck& deck)
{
    QJsonArray cards;
    for (const Card& card : deck) {
        QJsonArray fields;
        for (const QString& field : card)
            fields.append(field);
        cards.append(fields);
    }
    return QJsonDocument(cards).toJson(QJsonDocument::Compact);
}

// The one box shown, field by field, so a failure names the field.
void checkOnlyBox(const Seam::MessageBoxSpec& expected)
{
    // Taking the boxes empties the seam's queue, so a later check in the same test sees only boxes
    // shown after this point.
    const QList<Seam::MessageBoxSpec> boxes = Seam::Testing::takeMessageBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].windowIcon, expected.windowIcon);
    QCOMPARE(boxes[0].icon, expected.icon);
    QCOMPARE(boxes[0].windowTitle, expected.windowTitle);
    QCOMPARE(boxes[0].text, expected.text);
    QCOMPARE(boxes[0].informativeText, expected.informativeText);
    QCOMPARE(boxes[0].detailedText, expected.detailedText);
}

// Counts the progress bars left in the status bar; after a command has finished, any bar still
// there was never taken away.
int progressBars(const MainWindow& mw)
{
    return mw.statusbar->findChildren<QProgressBar*>().size();
}

}

class TestCreateCommand : public QObject {
    Q_OBJECT

    TestWorkspace workspace;

private slots:
    // Intercepted once for the whole run, so every file dialog and message box goes through the
    // seam instead of waiting for a user.
    void initTestCase() { Seam::Testing::intercept(); }
    // Drains the boxes and file requests left by the previous test function, so each test's counts
    // start at zero.
    void init()
    {
        Seam::Testing::takeMessageBoxes();
        Seam::Testing::takeOpenFileRequests();
    }

    void success_data();
    void success();
    void failure_data();
    void failure();
    void cancelChangesNothing();
    void dialogListsTheDocuments();
    void unsplittablePathEndsTheCommandOnly();
    void unwritableDeckFile_data();
    void unwritableDeckFile();
    void fullDiskIsToldWithItsReason_data();
    void fullDiskIsToldWithItsReason();
    void failedReCreateKeepsOldDeckAndPictures();
    void openDeckIsNeverDisturbed();
};

void TestCreateCommand::success_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("baseName");
    // The base name is the file name with its last five characters cut, whatever they are.
    // "Verbs.DOCX" gives "Verbs", and the five-character "a.doc" gives "".
    QTest::newRow("Verbs.docx") << "Verbs.docx"
                                << "Verbs";
    QTest::newRow("last five cut whatever they are") << "Verbs.DOCX"
                                                     << "Verbs";
    QTest::newRow("five characters give an empty base name") << "a.doc"
                                                             << "";
    // Each emoji counts as one character although it is two UTF-16 units, so cutting five
    // characters removes exactly the five emoji.
    QTest::newRow("an emoji is one character") << QString::fromUtf8("Verbs😀😀😀😀😀") << "Verbs";
    QTest::newRow("five emoji give an empty base name") << QString::fromUtf8("😀😀😀😀😀") << "";
}

void TestCreateCommand::success()
{
    QFETCH(QString, fileName);
    QFETCH(QString, baseName);
    // Each row gets its own folder named after its base name, so the empty base name yields a
    // folder called "docs ".
    const QString docs = workspace.file("docs " + baseName);
    QVERIFY(QDir().mkpath(docs));
    const QString document = docs + '/' + fileName;
    // A picture before the table, then four rows: a plain card, a card with a picture in a third
    // cell, a four-cell row, and a card with an empty third cell. Only three cards are expected,
    // and the picture outside the table never reaches the deck.
    QVERIFY(DocxFixture(paragraph(drawing("rIdPic1"))
        + table(row(cell("la maison") + cell("the house"))
            + row(cell("le chat") + cell("the cat")
                + QStringLiteral("<w:tc>%1</w:tc>").arg(paragraph(drawing("rIdPic2"))))
            + row(cell("skipped") + cell("row") + cell("of") + cell("four"))
            + row(cell("le chien") + cell("the dog") + cell(""))))
                .write(document));

    MainWindow mw(1920, 1040);
    // Captured before Load, because a successful Load saves the document's folder under
    // docxfilesdir (checked below).
    const QString startDirectory = mw.config.text("docxfilesdir");
    // Answers the next open-file dialog with this path.
    Seam::Testing::queueOpenFileName(document);
    CreateFlashcards::Load(mw);

    const QList<Seam::OpenFileRequest> requests = Seam::Testing::takeOpenFileRequests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].caption, QString());
    QCOMPARE(requests[0].directory, startDirectory);
    QCOMPARE(requests[0].filter, QStringLiteral("Text files (*.docx)"));

    // Pictures go to Quillory_images/<base>.flashcards_images beside the document, and a card's
    // fifth field holds the picture's path.
    const QString picture = docs + "/Quillory_images/" + baseName + ".flashcards_images/image2.jpeg";
    const Deck expected{{"la maison", "the house", "0", "0", ""}, {"le chat", "the cat", "0", "0", picture},
        {"le chien", "the dog", "0", "0", ""}};
    QCOMPARE(*mw.flashcards, expected);
    // The copied picture must have the size of the fixture's second picture's bytes.
    QCOMPARE(QFile(picture).size(), qint64(pictureBytes(2).size()));

    // Fields: window icon, icon, title, text, informative text; the detailed text is left empty.
    checkOnlyBox({":icon.icon", QMessageBox::Information, mw.title, "Success", "Flashcards created:\n\n" + baseName,
        "Flashcards are stored in this directory:\n\n " + docs});

    const QString deckFile = docs + '/' + baseName + ".flashcards";
    const Result<Deck> onDisk = DeckFile::read(deckFile);
    QVERIFY2(onDisk.ok(), qPrintable(onDisk.reason()));
    QCOMPARE(onDisk.value(), expected);
    // CPython's pickle must read the same deck, so the file stays readable outside this program.
    QCOMPARE(pickleAsJson(deckFile), asJson(expected));

    QCOMPARE(mw.flashcardsdir, docs);
    QCOMPARE(configDirectory(mw, "docxfilesdir"), docs);
    QCOMPARE(configDirectory(mw, "flashcardsdir"), docs);
    // The deck is held in memory, but no deck file is taken as open.
    QCOMPARE(progressBars(mw), 0);
    QVERIFY(!mw.flashcardsfile);
}

void TestCreateCommand::failure_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not a package") << QByteArray("plain text, not a zip") << "not a zip package";
    // A real package with no table is written to a scratch folder and read back as bytes, since
    // failure() writes the raw content itself. The bytes are copied out before the scratch folder
    // goes when this function returns.
    DocxFixture noTable(paragraph(run("no table here")));
    QTemporaryDir scratch;
    QVERIFY(noTable.write(scratch.filePath("n.docx")));
    QFile written(scratch.filePath("n.docx"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QTest::newRow("no table") << written.readAll() << "the document holds no table";
}

void TestCreateCommand::failure()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    // The data tag gives each row its own folder.
    const QString docs = workspace.file(QStringLiteral("broken %1").arg(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(docs));
    const QString document = docs + "/Verbs.docx";
    QFile file(document);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    MainWindow mw(1920, 1040);
    Seam::Testing::queueOpenFileName(document);
    CreateFlashcards::Load(mw);

    // The fixed texts, then the reader's reason.
    checkOnlyBox({QString(), QMessageBox::Critical, mw.title, "Unable to load file", "File is incorrectly formatted",
        "File must be a docx file contain a two column table and nothing else.\n\nLocation of file has been copied to "
        "you clipboard \n\n"
            + document + "\n\n" + reason});
    // The clipboard holds the path the box says was copied.
    QCOMPARE(QGuiApplication::clipboard()->text(), document);
    QCOMPARE(mw.statusbar->currentMessage(), QStringLiteral("No flashcards created as file incorrectly formatted"));
    // On a failed read the deck is set and empty, unlike a cancel, which leaves it unset.
    QVERIFY(mw.flashcards && mw.flashcards->empty());
    QVERIFY(!QFileInfo::exists(docs + "/Verbs.flashcards"));
    QCOMPARE(progressBars(mw), 0);
    // The directory was saved before the reading failed.
    QCOMPARE(configDirectory(mw, "docxfilesdir"), docs);
    QCOMPARE(configDirectory(mw, "flashcardsdir"), docs);
}

void TestCreateCommand::cancelChangesNothing()
{
    MainWindow mw(1920, 1040);
    // The config's bytes are kept and its modification time set to a fixed past moment, so any
    // rewrite, even one with the same content, shows in the time.
    QFile config(mw.configfile);
    QVERIFY(config.open(QIODevice::ReadWrite));
    const QByteArray before = config.readAll();
    QVERIFY(config.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
    config.close();

    // An empty answer is a cancelled dialog.
    Seam::Testing::queueOpenFileName(QString());
    CreateFlashcards::Load(mw);

    QCOMPARE(mw.statusbar->currentMessage(), QStringLiteral("No file selected"));
    QVERIFY(!mw.flashcards);
    QVERIFY(Seam::Testing::takeMessageBoxes().isEmpty());
    QCOMPARE(QFileInfo(mw.configfile).lastModified(), QDateTime(QDate(2001, 1, 1), QTime(0, 0)));
    QVERIFY(config.open(QIODevice::ReadOnly));
    QCOMPARE(config.readAll(), before);
}

// The dialog lists the folder's documents beside its folders, and nothing
// else: a user picks a document instead of typing its name.
void TestCreateCommand::dialogListsTheDocuments()
{
    const QString folder = workspace.file("listed");
    QVERIFY(QDir(folder).mkpath("old"));
    for (const char* name : {"Verbs.docx", "nouns.docx", "nouns.flashcards", "notes.txt"}) {
        QFile file(folder + '/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    MainWindow mw(1920, 1040);
    mw.config.set("docxfilesdir", folder);
    // Nothing is queued, so the dialog is answered as cancelled, but its request is still
    // recorded.
    CreateFlashcards::Load(mw); // cancelled

    const QList<Seam::OpenFileRequest> requests = Seam::Testing::takeOpenFileRequests();
    QCOMPARE(requests.size(), 1);
    // The requested directory seen through the requested filter shows the two documents and the
    // subfolder, not the .flashcards or .txt files.
    QCOMPARE(
        dialogListing(requests[0].directory, requests[0].filter, 3), QStringList({"Verbs.docx", "nouns.docx", "old"}));
}

void TestCreateCommand::unsplittablePathEndsTheCommandOnly()
{
    MainWindow mw(1920, 1040);
    const SettingsMap before = mw.config;
    // A bare name with no folder: the command ends with an "Unexpected error" box, the settings
    // untouched and the window still shown.
    Seam::Testing::queueOpenFileName(QStringLiteral("Verbs.docx"));
    CreateFlashcards::Load(mw);

    checkOnlyBox({QString(), QMessageBox::Critical, mw.title, "Unexpected error", "Unable to load file",
        "CreateFlashcards: pattern not matched"});
    QVERIFY(mw.config == before);
    QVERIFY(!mw.flashcards);
    QVERIFY(mw.isVisible());
}

void TestCreateCommand::unwritableDeckFile_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("reason");
    // The empty reason marks the row where a folder takes the deck file's place; an empty endsWith
    // check always holds, so only some reason text after the path is required.
    QTest::newRow("a folder where the deck file goes") << table(row(cell("Q") + cell("A"))) << "";
    // One question of 3 MiB in UTF-8 merged down over 700 rows: a 3 MiB
    // document whose deck would pass 2 GiB. The rows share the one text.
    QString rows = row(QStringLiteral("<w:tc><w:tcPr><w:vMerge w:val=\"restart\"/></w:tcPr>%1</w:tc>")
                           .arg(paragraph(run(QString(1 << 20, QChar(0x20AC)))))
        + cell("A"));
    for (int i = 1; i < 700; ++i)
        rows += row(QStringLiteral("<w:tc><w:tcPr><w:vMerge/></w:tcPr><w:p/></w:tc>") + cell("A"));
    QTest::newRow("a deck past 2 GiB") << table(rows) << "the file would be larger than 2 GiB";
}

// The deck file cannot be written: a box with the reason, and the program
// goes on with the open deck and its scores as they were.
void TestCreateCommand::unwritableDeckFile()
{
    QFETCH(QString, body);
    QFETCH(QString, reason);
    const QString docs = workspace.file(QStringLiteral("unwritable %1").arg(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(docs));
    // Only the folder row makes a folder where the deck file would go.
    if (reason.isEmpty())
        QVERIFY(QDir().mkpath(docs + "/Verbs.flashcards"));
    QVERIFY(DocxFixture(body).write(docs + "/Verbs.docx"));

    MainWindow mw(1920, 1040);
    // An open deck with non-zero scores, so any change to it after the failure shows.
    const Deck open{{"old", "card", "3", "1", ""}};
    mw.flashcards = open;
    mw.flashcardsfile = docs + "/Old.flashcards";
    Seam::Testing::queueOpenFileName(docs + "/Verbs.docx");
    CreateFlashcards::Load(mw);

    const QList<Seam::MessageBoxSpec> boxes = Seam::Testing::takeMessageBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes[0].windowTitle, mw.title);
    QCOMPARE(boxes[0].text, QStringLiteral("Unable to save flashcards"));
    const QString start = docs + "/Verbs.flashcards\n\n";
    // The informative text is the deck path, a blank line, then a reason that is not empty and
    // ends with the expected text.
    QVERIFY2(boxes[0].informativeText.startsWith(start) && boxes[0].informativeText.size() > start.size()
            && boxes[0].informativeText.endsWith(reason),
        qPrintable(boxes[0].informativeText));
    // The blocking folder is still there in its row, and in the 2 GiB row no deck file is left.
    QCOMPARE(QFileInfo(docs + "/Verbs.flashcards").isDir(), reason.isEmpty());
    QVERIFY(*mw.flashcards == open);
    QCOMPARE(*mw.flashcardsfile, docs + "/Old.flashcards");
}

// A disk that fills up part way, brought about by a limit on the size of
// the files this process writes: the box gives the file and the system's
// reason, and nothing of the new deck stays behind.
void TestCreateCommand::fullDiskIsToldWithItsReason_data()
{
    QTest::addColumn<DocxFixture>("document");
    QTest::addColumn<QString>("unwritable");
    QTest::addColumn<qint64>("limit");
    // The picture is larger than the lock file beside the deck, which is
    // written first.
    const QByteArray largePicture(4096, 'p');
    const QString picture
        = row(cell("Q") + cell("A") + QStringLiteral("<w:tc>%1</w:tc>").arg(paragraph(drawing("rIdPic1"))));
    // The limit is 4094 bytes, two below the 4096-byte picture, so the picture's write is the one
    // that fails.
    QTest::newRow("at a picture") << DocxFixture(table(picture)).withPart("word/media/image1.png", largePicture)
                                  << "Quillory_images/Verbs.flashcards_images/image1.jpeg"
                                  << qint64(largePicture.size() - 2);
    // A 200-character question pushes the deck file past the 150-byte limit, so the failing write
    // is the deck's.
    QTest::newRow("at the deck file") << DocxFixture(table(picture + row(cell(QString(200, 'q')) + cell("A"))))
                                      << "Verbs.flashcards" << qint64(150);
}

void TestCreateCommand::fullDiskIsToldWithItsReason()
{
    // Without a file size limit there is no way to make a write fail part way, so the test is
    // skipped.
    if (!FileSizeLimit::available())
        QSKIP("a full disk is brought about with a file size limit, which this system lacks");
    QFETCH(DocxFixture, document);
    QFETCH(QString, unwritable);
    QFETCH(qint64, limit);
    const QString docs = workspace.file(QStringLiteral("full disk %1").arg(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(docs));
    QVERIFY(document.write(docs + "/Verbs.docx"));
    MainWindow mw(1920, 1040);
    Seam::Testing::queueOpenFileName(docs + "/Verbs.docx");
    {
        // The limit is set only after the document is written and is lifted when the block ends,
        // before the checks and the later tests.
        const FileSizeLimit limited(limit);
        QVERIFY(limited.active());
        CreateFlashcards::Load(mw);
    }

    // "File too large" is the system's reason for the failed write, and the detailed text stays
    // empty.
    checkOnlyBox({QString(), QMessageBox::Critical, mw.title, "Unable to save flashcards",
        docs + '/' + unwritable + "\n\nFile too large", QString()});
    // A write failure must not be reported as a badly formatted document.
    QVERIFY(mw.statusbar->currentMessage() != QStringLiteral("No flashcards created as file incorrectly formatted"));
    QVERIFY(!QFileInfo::exists(docs + "/Verbs.flashcards"));
    // Nothing new stays, not even the shared picture folder made for it.
    QCOMPARE(QDir(docs).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"Verbs.docx"});
}

void TestCreateCommand::openDeckIsNeverDisturbed()
{
    const QString docs = workspace.file("with open deck");
    QVERIFY(QDir().mkpath(docs));
    QVERIFY(DocxFixture(table(row(cell("new") + cell("card")))).write(docs + "/New.docx"));
    // An empty file that cannot load; opening it is enough to create it.
    QFile(docs + "/Bad.docx").open(QIODevice::WriteOnly);

    MainWindow mw(1920, 1040);
    const Deck open{{"old", "card", "3", "1", ""}};
    mw.flashcards = open;
    mw.flashcardsfile = docs + "/Old.flashcards";

    // One document that succeeds and one that fails. Neither may replace the open deck or its
    // file.
    for (const QString& document : {docs + "/New.docx", docs + "/Bad.docx"}) {
        Seam::Testing::queueOpenFileName(document);
        CreateFlashcards::Load(mw);
        QCOMPARE(*mw.flashcards, open);
        QCOMPARE(*mw.flashcardsfile, docs + "/Old.flashcards");
    }
    // The new deck is written beside the document even though it is not opened, and each of the
    // two Loads shows one box.
    QVERIFY(QFileInfo::exists(docs + "/New.flashcards"));
    QCOMPARE(Seam::Testing::takeMessageBoxes().size(), 2);
}

// A Create of a document whose deck exists already, refused on the way after
// its pictures were read: the old deck and every one of its pictures stay as
// they were, and nothing of the new ones is left.
void TestCreateCommand::failedReCreateKeepsOldDeckAndPictures()
{
    const QString docs = workspace.file("re-create");
    QVERIFY(QDir().mkpath(docs));
    const QString picture = QStringLiteral("<w:tc>%1</w:tc>").arg(paragraph(drawing("rIdPic2")));
    // The first Create succeeds and leaves the old deck and its picture folder in place.
    QVERIFY(DocxFixture(table(row(cell("Q") + cell("A") + picture))).write(docs + "/Verbs.docx"));
    MainWindow mw(1920, 1040);
    Seam::Testing::queueOpenFileName(docs + "/Verbs.docx");
    CreateFlashcards::Load(mw);
    QCOMPARE(Seam::Testing::takeMessageBoxes().value(0).text, QStringLiteral("Success"));

    // Pictures, then no table.
    QVERIFY(DocxFixture(paragraph(drawing("rIdPic1"))).write(docs + "/Verbs.docx"));
    // Maps every path under docs, hidden files and subfolders included, to its bytes. A folder
    // cannot be opened as a file and records "<folder>", so added or removed folders also show.
    const auto snapshot = [&docs] {
        QMap<QString, QByteArray> files;
        QDirIterator it(docs, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            files.insert(path, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<folder>"));
        }
        return files;
    };
    const QMap<QString, QByteArray> before = snapshot();
    // The old picture, image1.jpeg, holds the second fixture picture's bytes. It is taken after
    // the rewrite, so the document is the same in both snapshots.
    QCOMPARE(before.value(docs + "/Quillory_images/Verbs.flashcards_images/image1.jpeg"), pictureBytes(2));
    Seam::Testing::queueOpenFileName(docs + "/Verbs.docx");
    CreateFlashcards::Load(mw);
    QCOMPARE(Seam::Testing::takeMessageBoxes().value(0).text, QStringLiteral("Unable to load file"));
    // Equal maps: no file or folder was added, removed or changed.
    QCOMPARE(snapshot(), before);
}

// QTEST_MAIN rather than the GUI-less form, since each test builds a MainWindow.
QTEST_MAIN(TestCreateCommand)
#include "TestCreateCommand.moc"
