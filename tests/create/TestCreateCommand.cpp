// The Create command through the real window, the dialog and the boxes
// answered through the seam.

#include "app/MainWindow.h"
#include "app/Seam.h"
#include "app/core/ConfigFile.h"
#include "create/CreateFlashcards.h"
#include "deck/core/DeckFile.h"
#include "docx/DocxFixture.h"
#include "support/TestWorkspace.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QProgressBar>
#include <QStatusBar>
#include <QtTest>

using namespace Wml;

namespace {

QString configDirectory(const MainWindow& mw, const QString& key)
{
    SettingsMap onDisk;
    return ConfigFile::load(mw.configfile, onDisk) ? onDisk.text(key) : QStringLiteral("<unreadable>");
}

// The deck as CPython's pickle reads it, as JSON.
QByteArray pickleAsJson(const QString& deckFile)
{
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"),
        QStringLiteral("import json, pickle, sys; print(json.dumps(pickle.load(open(sys.argv[1], 'rb')), separators=(',', ':')))"), deckFile});
    python.waitForFinished();
    return python.readAllStandardOutput().trimmed();
}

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
    const QList<Seam::MessageBoxSpec> boxes = Seam::Testing::takeMessageBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].windowIcon, expected.windowIcon);
    QCOMPARE(boxes[0].icon, expected.icon);
    QCOMPARE(boxes[0].windowTitle, expected.windowTitle);
    QCOMPARE(boxes[0].text, expected.text);
    QCOMPARE(boxes[0].informativeText, expected.informativeText);
    QCOMPARE(boxes[0].detailedText, expected.detailedText);
}

int progressBars(const MainWindow& mw)
{
    return mw.statusbar->findChildren<QProgressBar*>().size();
}

}

class TestCreateCommand : public QObject {
    Q_OBJECT

    TestWorkspace workspace;

private slots:
    void initTestCase() { Seam::Testing::intercept(); }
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
    void unsplittablePathEndsTheCommandOnly();
    void unwritableDeckFile();
    void openDeckIsNeverDisturbed();
};

void TestCreateCommand::success_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("baseName");
    QTest::newRow("Verbs.docx") << "Verbs.docx" << "Verbs";
    QTest::newRow("last five cut whatever they are") << "Verbs.DOCX" << "Verbs";
    QTest::newRow("five characters give an empty base name") << "a.doc" << "";
}

void TestCreateCommand::success()
{
    QFETCH(QString, fileName);
    QFETCH(QString, baseName);
    const QString docs = workspace.file("docs " + baseName);
    QVERIFY(QDir().mkpath(docs));
    const QString document = docs + '/' + fileName;
    QVERIFY(DocxFixture(paragraph(drawing("rIdPic1"))
                        + table(row(cell("la maison") + cell("the house"))
                            + row(cell("le chat") + cell("the cat") + QStringLiteral("<w:tc>%1</w:tc>").arg(paragraph(drawing("rIdPic2"))))
                            + row(cell("skipped") + cell("row") + cell("of") + cell("four"))
                            + row(cell("le chien") + cell("the dog") + cell(""))))
                .write(document));

    MainWindow mw(1920, 1040);
    const QString startDirectory = mw.config.text("docxfilesdir");
    Seam::Testing::queueOpenFileName(document);
    CreateFlashcards::Load(mw);

    const QList<Seam::OpenFileRequest> requests = Seam::Testing::takeOpenFileRequests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].caption, QString());
    QCOMPARE(requests[0].directory, startDirectory);
    QCOMPARE(requests[0].filter, QStringLiteral("Text files (*.docx);"));

    const QString picture = docs + "/Quillory_images/" + baseName + ".flashcards_images/image2.jpeg";
    const Deck expected{{"la maison", "the house", "0", "0", ""}, {"le chat", "the cat", "0", "0", picture},
        {"le chien", "the dog", "0", "0", ""}};
    QCOMPARE(*mw.flashcards, expected);
    QCOMPARE(QFile(picture).size(), qint64(pictureBytes(2).size()));

    checkOnlyBox({":icon.icon", QMessageBox::Information, mw.title, "Success", "Flashcards created:\n\n" + baseName,
        "Flashcards are stored in this directory:\n\n " + docs});

    const QString deckFile = docs + '/' + baseName + ".flashcards";
    Deck onDisk;
    QString error;
    QCOMPARE(DeckFile::read(deckFile, onDisk, error), DeckFile::ReadStatus::Ok);
    QCOMPARE(onDisk, expected);
    QCOMPARE(pickleAsJson(deckFile), asJson(expected));

    QCOMPARE(mw.flashcardsdir, docs);
    QCOMPARE(configDirectory(mw, "docxfilesdir"), docs);
    QCOMPARE(configDirectory(mw, "flashcardsdir"), docs);
    QCOMPARE(progressBars(mw), 0);
    QVERIFY(!mw.flashcardsfile);
}

void TestCreateCommand::failure_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not a package") << QByteArray("plain text, not a zip") << "not a zip package";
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
        "File must be a docx file contain a two column table and nothing else.\n\nLocation of file has been copied to you clipboard \n\n"
            + document + "\n\n" + reason});
    QCOMPARE(QGuiApplication::clipboard()->text(), document);
    QCOMPARE(mw.statusbar->currentMessage(), QStringLiteral("No flashcards created as file incorrectly formatted"));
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
    QFile config(mw.configfile);
    QVERIFY(config.open(QIODevice::ReadWrite));
    const QByteArray before = config.readAll();
    QVERIFY(config.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
    config.close();

    Seam::Testing::queueOpenFileName(QString());
    CreateFlashcards::Load(mw);

    QCOMPARE(mw.statusbar->currentMessage(), QStringLiteral("No file selected"));
    QVERIFY(!mw.flashcards);
    QVERIFY(Seam::Testing::takeMessageBoxes().isEmpty());
    QCOMPARE(QFileInfo(mw.configfile).lastModified(), QDateTime(QDate(2001, 1, 1), QTime(0, 0)));
    QVERIFY(config.open(QIODevice::ReadOnly));
    QCOMPARE(config.readAll(), before);
}

void TestCreateCommand::unsplittablePathEndsTheCommandOnly()
{
    MainWindow mw(1920, 1040);
    const SettingsMap before = mw.config;
    Seam::Testing::queueOpenFileName(QStringLiteral("Verbs.docx"));
    CreateFlashcards::Load(mw);

    checkOnlyBox({QString(), QMessageBox::Critical, mw.title, "Unexpected error", "Unable to load file", "CreateFlashcards: pattern not matched"});
    QVERIFY(mw.config == before);
    QVERIFY(!mw.flashcards);
    QVERIFY(mw.isVisible());
}

void TestCreateCommand::unwritableDeckFile()
{
    const QString docs = workspace.file("unwritable");
    QVERIFY(QDir().mkpath(docs + "/Verbs.flashcards")); // a folder where the deck file should go
    QVERIFY(DocxFixture(table(row(cell("Q") + cell("A")))).write(docs + "/Verbs.docx"));

    MainWindow mw(1920, 1040);
    Seam::Testing::queueOpenFileName(docs + "/Verbs.docx");
    CreateFlashcards::Load(mw);

    const QList<Seam::MessageBoxSpec> boxes = Seam::Testing::takeMessageBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes[0].windowTitle, mw.title);
    QCOMPARE(boxes[0].text, QStringLiteral("Unable to save flashcards"));
    QVERIFY2(boxes[0].informativeText.startsWith(docs + "/Verbs.flashcards\n\n") && boxes[0].informativeText.size() > docs.size() + 20,
        qPrintable(boxes[0].informativeText));
    QVERIFY(QFileInfo(docs + "/Verbs.flashcards").isDir());
}

void TestCreateCommand::openDeckIsNeverDisturbed()
{
    const QString docs = workspace.file("with open deck");
    QVERIFY(QDir().mkpath(docs));
    QVERIFY(DocxFixture(table(row(cell("new") + cell("card")))).write(docs + "/New.docx"));
    QFile(docs + "/Bad.docx").open(QIODevice::WriteOnly);

    MainWindow mw(1920, 1040);
    const Deck open{{"old", "card", "3", "1", ""}};
    mw.flashcards = open;
    mw.flashcardsfile = docs + "/Old.flashcards";

    for (const QString& document : {docs + "/New.docx", docs + "/Bad.docx"}) {
        Seam::Testing::queueOpenFileName(document);
        CreateFlashcards::Load(mw);
        QCOMPARE(*mw.flashcards, open);
        QCOMPARE(*mw.flashcardsfile, docs + "/Old.flashcards");
    }
    QVERIFY(QFileInfo::exists(docs + "/New.flashcards"));
    QCOMPARE(Seam::Testing::takeMessageBoxes().size(), 2);
}

QTEST_MAIN(TestCreateCommand)
#include "TestCreateCommand.moc"
