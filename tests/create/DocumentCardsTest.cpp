#include "exchange/DocumentCards.h"
#include "docx/DocxFixture.h"

#include <QTemporaryDir>
#include <QtTest>

#include <tuple>
#include <vector>

using namespace Wml;

class DocumentCardsTest : public QObject {
    Q_OBJECT

private slots:
    void picturePathsInTheStyleAndProgressPerTable();
    void refusedDocumentTakesBackItsPictures();
};

// The rule without a window: pictures keep their row across tables and
// skipped rows, their paths take the requested style, and progress comes
// once as each table starts and once after each row.
void DocumentCardsTest::picturePathsInTheStyleAndProgressPerTable()
{
    QTemporaryDir dir;
    const QString document = dir.filePath("Verbs.docx");
    const QString pictureCell = QStringLiteral("<w:tc>%1</w:tc>").arg(paragraph(drawing("rIdPic1")));
    QVERIFY(DocxFixture(
        table(row(cell("one cell")) + row(cell("q1") + cell("a1"))) + table(row(cell("q2") + cell("a2") + pictureCell)))
                .write(document));

    const QString folder = DocumentCards::pictureFolder(dir.path(), "Verbs.docx");
    QCOMPARE(folder, dir.path() + "/Quillory_images/Verbs.flashcards_images");
    QCOMPARE(DocumentCards::deckFile(dir.path(), "Verbs.docx"), dir.path() + "/Verbs.flashcards");

    std::vector<std::tuple<int, qint64, qint64>> calls;
    const Result<Deck> cards = DocumentCards::read(document, folder, Platform::Style::Windows,
        [&](int table, qint64 done, qint64 rows) { calls.emplace_back(table, done, rows); });
    QVERIFY2(cards.ok(), qPrintable(cards.reason()));
    QString picture = folder + "/image1.jpeg";
    picture.replace('/', '\\');
    QCOMPARE(cards.value(), (Deck{{"q1", "a1", "0", "0", ""}, {"q2", "a2", "0", "0", picture}}));
    const std::vector<std::tuple<int, qint64, qint64>> expected{{0, 0, 2}, {0, 1, 2}, {0, 2, 2}, {1, 0, 1}, {1, 1, 1}};
    QCOMPARE(calls, expected);
}

// The pictures were written, then the document proved to hold no table: the
// picture folder goes again, the shared folder beside the decks stays.
void DocumentCardsTest::refusedDocumentTakesBackItsPictures()
{
    QTemporaryDir dir;
    const QString document = dir.filePath("Verbs.docx");
    QVERIFY(DocxFixture(paragraph(drawing("rIdPic1"))).write(document));
    const QString folder = DocumentCards::pictureFolder(dir.path(), "Verbs.docx");

    const Result<Deck> cards = DocumentCards::read(document, folder, Platform::Style::Posix);
    QVERIFY(!cards.ok());
    QVERIFY(cards.unwritable().isEmpty());
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(QFileInfo(dir.filePath("Quillory_images")).isDir());
}

QTEST_GUILESS_MAIN(DocumentCardsTest)
#include "DocumentCardsTest.moc"
