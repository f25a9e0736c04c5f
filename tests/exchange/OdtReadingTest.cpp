// .odt documents read as .docx documents are: the same tables, the same
// pictures under the same numbers, and the same deck from twins that
// LibreOffice saved both ways.

#include "OdtFixture.h"
#include "docx/DocxDocument.h"
#include "docx/DocxTables.h"
#include "exchange/DocumentCards.h"
#include "exchange/Formats.h"
#include "exchange/GetImages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Tables = QVector<docx::Table>;
// Registers the vector of tables as a metatype so that QTest::addColumn<Tables> and QFETCH can
// carry whole expected tables as one data column.
Q_DECLARE_METATYPE(Tables)

using namespace Odf;

namespace {

// The content goes in as raw markup, not escaped, so callers can nest pictures, spans or other
// elements inside the paragraph.
QString paragraph(const QString& content)
{
    return QStringLiteral("<text:p>%1</text:p>").arg(content);
}

// The cell holds only a picture and no text, which is why the expected tables show an empty field
// at its column.
QString pictureCell(const QString& href)
{
    return QStringLiteral("<table:table-cell>%1</table:table-cell>").arg(paragraph(picture(href)));
}

// The map as "row:file" entries.
QStringList rowsAndFiles(const My::PictureMap& map)
{
    QStringList entries;
    // Only the file name of each path is kept, so the list does not depend on the temporary folder
    // the pictures were written to.
    for (auto entry = map.constBegin(); entry != map.constEnd(); ++entry)
        entries << QString::number(entry.key()) + ':' + QFileInfo(entry.value()).fileName();
    return entries;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    // A file that cannot be read gives a marker rather than empty bytes, so it never compares
    // equal to a picture that is really empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Each file of the folder as "name=bytes".
QStringList filesIn(const QString& folder)
{
    QStringList files;
    // Hidden files are listed too, so anything a reader writes shows up; sorting by name makes two
    // folders' lists comparable, and hex keeps every entry plain text.
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name))
        files << name + '=' + bytesOf(folder + '/' + name).toHex();
    return files;
}

// A read result paired with the listing of its picture folder as it stood after the read.
struct Made {
    Result<Deck> deck;
    QStringList pictures;
};

// The deck of a document through its format's entry, its picture paths cut
// down to the file name so that two folders compare.
Made deckOf(const char* format, const QString& path, const QString& directory)
{
    Formats::DocumentTarget target;
    // The same folder DocumentCards::pictureFolder gives for a document named doc.odt or doc.docx:
    // for directory /t it is /t/Quillory_images/doc.flashcards_images.
    target.pictureFolder = directory + "/Quillory_images/doc.flashcards_images";
    target.style = Platform::Style::Posix;
    // Braced initialisation evaluates left to right, so the folder is listed only after
    // readDocument has written into it.
    Made made{Formats::byName(format)->readDocument(path, target), filesIn(target.pictureFolder)};
    // Only a successful result holds cards; a failed one is returned with its reason untouched.
    if (made.deck) {
        for (Card& card : made.deck.value()) {
            // Field 4 holds the picture path, as the card in formatChosenByExtension shows. It is
            // cut to its file name because the two reads write into different temporary folders;
            // an empty field means no picture and stays empty.
            if (!card[4].isEmpty())
                card[4] = QFileInfo(card[4]).fileName();
        }
    }
    return made;
}

}

class OdtReadingTest : public QObject {
    Q_OBJECT

private slots:
    void readingRules_data();
    void readingRules();
    void twinsGiveTheSameDeck_data();
    void twinsGiveTheSameDeck();
    void deckNamedAfterTheDocument_data();
    void deckNamedAfterTheDocument();
    void formatChosenByExtension();
};

void OdtReadingTest::readingRules_data()
{
    // body is the markup writeOdt puts in the document; tables is what readTables gives;
    // rowPictures is the GetImages map as "row:file"; files is the picture folder afterwards as
    // "file=content".
    QTest::addColumn<QString>("body");
    QTest::addColumn<Tables>("tables");
    QTest::addColumn<QStringList>("rowPictures"); // "row:file"
    QTest::addColumn<QStringList>("files"); // "file=content"

    // Pictures are numbered in document order, counting the one outside the table: that one
    // becomes image1.jpeg but gets no map entry, and the one in the second row (row 1, counted
    // from 0) becomes image2.jpeg. The expected contents show that Pictures/N.png holds the text
    // "picture N".
    QTest::newRow("rows of two and three cells, a picture before the table")
        << paragraph(picture("Pictures/3.png"))
            + table(row(cell("Q1") + cell("A1")) + row(cell("Q2") + cell("A2") + pictureCell("Pictures/1.png")))
        << Tables{{{"Q1", "A1"}, {"Q2", "A2", ""}}} << QStringList{"1:image2.jpeg"}
        << QStringList{"image1.jpeg=picture 3", "image2.jpeg=picture 1"};

    // A column span gives its text once, and a row span repeats it down: "tall" fills rows 0 to 2,
    // "block" fills rows 1 and 2. In row 3 the covered cell lies under no span and gives an empty
    // field.
    QTest::newRow("merged across, down and both")
        << table(row(cell("wide", " table:number-columns-spanned=\"2\"") + covered()
                     + cell("tall", " table:number-rows-spanned=\"3\""))
               + row(cell("block", " table:number-columns-spanned=\"2\" table:number-rows-spanned=\"2\"") + covered()
                   + covered())
               + row(covered() + covered() + covered()) + row(covered() + cell("b") + cell("c")))
        << Tables{{{"wide", "tall"}, {"block", "tall"}, {"block", "tall"}, {"", "b", "c"}}} << QStringList()
        << QStringList();

    // Repeats are expanded, 2 rows of Q|A|A and 2 of P|B|"". The cell spanning 3 columns gives one
    // field, "wide", in each of its 2 rows. Each copy of the repeated picture row gets its own
    // file, image1 at row 4 and image2 at row 5, both with the bytes of Pictures/1.png.
    QTest::newRow("repeated rows and cells, pictures in each repetition")
        << table(QStringLiteral("<table:table-row table:number-rows-repeated=\"2\">") + cell("Q")
               + cell("A", " table:number-columns-repeated=\"2\"") + "</table:table-row>"
               + row(cell("wide", " table:number-columns-spanned=\"3\" table:number-rows-spanned=\"2\"")
                   + "<table:covered-table-cell table:number-columns-repeated=\"2\"/>")
               + row("<table:covered-table-cell table:number-columns-repeated=\"3\"/>")
               + QStringLiteral("<table:table-row table:number-rows-repeated=\"2\">") + cell("P") + cell("B")
               + pictureCell("Pictures/1.png") + "</table:table-row>")
        << Tables{{{"Q", "A", "A"}, {"Q", "A", "A"}, {"wide"}, {"wide"}, {"P", "B", ""}, {"P", "B", ""}}}
        << QStringList{"4:image1.jpeg", "5:image2.jpeg"}
        << QStringList{"image1.jpeg=picture 1", "image2.jpeg=picture 1"};

    // The inner table's cells are joined into the outer cell with newlines, and its picture cell
    // adds an empty line, giving "before\nn1\nn2\nn3\n\nafter". The inner picture is filed under
    // the outer row 0.
    QTest::newRow("nested table flattened into its cell, its picture the row's")
        << table(row(QStringLiteral("<table:table-cell>") + paragraph("before")
                     + table(row(cell("n1") + cell("n2")) + row(cell("n3") + pictureCell("Pictures/2.png")))
                     + paragraph("after") + "</table:table-cell>" + cell("A"))
               + row(cell("Q2") + cell("A2")))
        << Tables{{{"before\nn1\nn2\nn3\n\nafter", "A"}, {"Q2", "A2"}}} << QStringList{"0:image1.jpeg"}
        << QStringList{"image1.jpeg=picture 2"};

    // The deletion region's text and picture appear nowhere and no file is written. The mark
    // pointing at it adds nothing, and the text between the insertion's start and end marks is
    // kept.
    QTest::newRow("tracked changes: deletions gone, insertions kept")
        << "<text:tracked-changes><text:changed-region text:id=\"d\"><text:deletion><text:p>gone</text:p>"
           "<text:p>"
            + picture("Pictures/1.png")
            + "</text:p></text:deletion></text:changed-region>"
              "<text:changed-region text:id=\"i\"><text:insertion/></text:changed-region></text:tracked-changes>"
            + table(row(cell("Q")
                + QStringLiteral("<table:table-cell><text:p>kept <text:change text:change-id=\"d\"/>"
                                 "<text:change-start text:change-id=\"i\"/>new"
                                 "<text:change-end text:change-id=\"i\"/></text:p>"
                                 "</table:table-cell>")))
        << Tables{{{"Q", "kept new"}}} << QStringList() << QStringList();

    // Source white space collapses to one space, and leading space is dropped: "  two \n\t words
    // " gives "two words ". text:s adds one space, or c of them, so c="3" adds three; text:tab
    // gives a tab and text:line-break gives a newline; spans are simply joined.
    QTest::newRow("white space as a word processor shows it")
        << table(row(QStringLiteral("<table:table-cell><text:p>  two \n\t words  </text:p></table:table-cell>")
                     + cell("<text:s/>a<text:s text:c=\"3\"/>b<text:tab/>c<text:line-break/>d"))
               + row(cell("<text:span>sp</text:span><text:span> an</text:span>") + cell("x <text:s/>y")))
        << Tables{{{"two words ", " a   b\tc\nd"}, {"sp an", "x  y"}}} << QStringList() << QStringList();

    // Note bodies, annotations, list labels and ruby text add nothing. List items are joined with
    // a newline, giving "one\ntwo".
    QTest::newRow("notes, comments, list labels and ruby text unseen")
        << table(row(cell("note<text:note><text:note-citation>1</text:note-citation><text:note-body>"
                          "<text:p>body</text:p></text:note-body></text:note>")
                     + cell("comment<office:annotation><text:p>said</text:p></office:annotation>"))
               + row(QStringLiteral("<table:table-cell><text:list><text:list-item><text:number>1.</text:number>"
                                    "<text:p>one</text:p></text:list-item><text:list-item><text:p>two</text:p>"
                                    "</text:list-item></text:list></table:table-cell>")
                   + cell("<text:ruby><text:ruby-base>base</text:ruby-base><text:ruby-text>over</text:ruby-text>"
                          "</text:ruby>")))
        << Tables{{{"note", "comment"}, {"one\ntwo", "base"}}} << QStringList() << QStringList();

    // One frame with two images counts once (image1, picture 1), and "./" is accepted. Links
    // outside the package get no entry. The missing picture still takes number image2 in the map,
    // but no file is written for it. A text box hides its text and its table, but its picture
    // counts (image3 at row 3).
    QTest::newRow("frames: their text unseen, one picture each, linked ones not counted")
        << table(
               row(cell("two forms") + cell("A")
                   + QStringLiteral("<table:table-cell><text:p><draw:frame><draw:image xlink:href=\"Pictures/1.png\"/>"
                                    "<draw:image xlink:href=\"./Pictures/2.png\"/></draw:frame></text:p>"
                                    "</table:table-cell>"))
               + row(cell("linked") + cell("A") + pictureCell("../outside.png") + pictureCell("https://x/y.png"))
               + row(cell("missing") + cell("A") + pictureCell("Pictures/none.png"))
               + row(cell("text box") + cell("A")
                   + QStringLiteral(
                       "<table:table-cell><text:p>beside<draw:frame><draw:text-box><text:p>caption</text:p>"
                       "<text:p>%1</text:p>%2</draw:text-box></draw:frame></text:p></table:table-cell>")
                         .arg(picture("./Pictures/3.png"), table(row(cell("not") + cell("a table"))))))
        << Tables{{{"two forms", "A", ""}, {"linked", "A", "", ""}, {"missing", "A", ""}, {"text box", "A", "beside"}}}
        << QStringList{"0:image1.jpeg", "2:image2.jpeg", "3:image3.jpeg"}
        << QStringList{"image1.jpeg=picture 1", "image3.jpeg=picture 3"};

    // Markup under office:forms is not part of the document's text, so only the table is read.
    QTest::newRow("only the document's text: nothing of the styles or forms")
        << "<office:forms><text:p>not in the text</text:p></office:forms>" + table(row(cell("Q") + cell("A")))
        << Tables{{{"Q", "A"}}} << QStringList() << QStringList();
}

void OdtReadingTest::readingRules()
{
    QFETCH(QString, body);
    QFETCH(Tables, tables);
    QFETCH(QStringList, rowPictures);
    QFETCH(QStringList, files);

    // The temporary directory and everything in it are removed when the test returns.
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.odt");
    QVERIFY(writeOdt(path, body));
    const QString folder = dir.filePath("pictures");
    docx::Document document(path, docx::Markup::OpenDocument);
    QCOMPARE(rowsAndFiles(My::GetImages(document, folder)), rowPictures);
    QCOMPARE(docx::readTables(document.body()), tables);
    // filesIn gives contents as hex; they are decoded back so the expected lists can state plain
    // text such as "picture 3".
    QStringList written;
    for (const QString& file : filesIn(folder))
        written << file.section('=', 0, 0) + '=' + QByteArray::fromHex(file.section('=', 1).toLatin1());
    QCOMPARE(written, files);
}

void OdtReadingTest::twinsGiveTheSameDeck_data()
{
    QTest::addColumn<QString>("name");
    // With -1, both formats must fail, and with the same reason; pictures counts the files one
    // read writes.
    QTest::addColumn<int>("cards"); // -1: neither makes a deck
    QTest::addColumn<int>("pictures");

    // Made by tools/make-odt-material.py.
    QTest::newRow("example") << "Spanish-verbs" << 6 << 2;
    QTest::newRow("LibreOffice tables") << "libreoffice-tables" << 8 << 3;
    QTest::newRow("LibreOffice frames") << "libreoffice-frames" << 3 << 2;
    QTest::newRow("merges, changes, lists, notes") << "features" << 7 << 1;
    QTest::newRow("content controls") << "pandoc-sdt_elements" << 2 << 0;
    QTest::newRow("header rowspan") << "pandoc-table_header_rowspan" << 0 << 0;
    QTest::newRow("variable width") << "pandoc-table_variable_width" << 1 << 0;
    QTest::newRow("list cell") << "pandoc-table_with_list_cell" << 2 << 0;
    QTest::newRow("tables") << "pandoc-tables" << 4 << 0;
    QTest::newRow("no table, a picture") << "pandoc-inline_images" << -1 << 0;
    QTest::newRow("paragraphs and tables") << "pydocx-blk-paras-and-tables" << 2 << 0;
    QTest::newRow("cell access") << "pydocx-tbl-cell-access" << 12 << 0;
    QTest::newRow("having tables") << "pydocx-tbl-having-tables" << 5 << 0;
    QTest::newRow("python-docx pictures") << "python-docx-pictures" << 5 << 2;
}

void OdtReadingTest::twinsGiveTheSameDeck()
{
    QFETCH(QString, name);
    QFETCH(int, cards);
    QFETCH(int, pictures);

    // Each name is the stem of a pair of files in the source tree, one .docx and one .odt, read
    // from QUILLORY_SOURCE_DIR.
    const QString stem = qEnvironmentVariable("QUILLORY_SOURCE_DIR") + "/tests/data/odt/" + name;
    // Separate folders keep one read's pictures out of the other's folder listing.
    QTemporaryDir fromDocx;
    QTemporaryDir fromOdt;
    const Made docx = deckOf("docx", stem + ".docx", fromDocx.path());
    const Made odt = deckOf("odt", stem + ".odt", fromOdt.path());
    QVERIFY2(docx.deck.ok() == (cards >= 0), qPrintable(docx.deck.reason()));
    QVERIFY2(odt.deck.ok() == (cards >= 0), qPrintable(odt.deck.reason()));
    // When neither makes a deck, the two reasons must match word for word.
    if (cards < 0) {
        QCOMPARE(odt.deck.reason(), docx.deck.reason());
        return;
    }
    // Cards are compared in full, with picture fields already cut to file names by deckOf.
    QCOMPARE(odt.deck.value(), docx.deck.value());
    QCOMPARE(int(odt.deck.value().size()), cards);
    // The listings carry names and bytes, so both reads must write the same pictures under the
    // same numbers.
    QCOMPARE(odt.pictures, docx.pictures);
    QCOMPARE(int(odt.pictures.size()), pictures);
}

void OdtReadingTest::deckNamedAfterTheDocument_data()
{
    // The deck name drops a .odt or .docx ending in any case; any other name loses its last five
    // characters, so "Verbs.1234" gives "Verbs", "Verbsodt" gives "Ver" and ".odt" leaves nothing.
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("deck");

    QTest::newRow(".odt") << "Verbs.odt"
                          << "Verbs.flashcards";
    QTest::newRow(".ODT") << "Verbs.ODT"
                          << "Verbs.flashcards";
    QTest::newRow(".docx") << "Verbs.docx"
                           << "Verbs.flashcards";
    QTest::newRow(".Docx") << "Verbs.Docx"
                           << "Verbs.flashcards";
    QTest::newRow("other: five characters cut") << "Verbs.1234"
                                                << "Verbs.flashcards";
    QTest::newRow("nothing left of .odt") << ".odt"
                                          << ".flashcards";
    QTest::newRow("odt without its dot") << "Verbsodt"
                                         << "Ver.flashcards";
}

void OdtReadingTest::deckNamedAfterTheDocument()
{
    QFETCH(QString, fileName);
    QFETCH(QString, deck);
    QCOMPARE(DocumentCards::deckFile("/d", fileName), "/d/" + deck);
    // Eleven is the length of ".flashcards", so "Verbs.flashcards" gives "Verbs" and the folder
    // /d/Quillory_images/Verbs.flashcards_images.
    QCOMPARE(DocumentCards::pictureFolder("/d", fileName),
        "/d/Quillory_images/" + deck.left(deck.size() - 11) + ".flashcards_images");
}

void OdtReadingTest::formatChosenByExtension()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Verbs.ODT");
    // An upper-case .ODT ending must still pick the odt format.
    QVERIFY(writeOdt(path, table(row(cell("Q") + cell("A") + pictureCell("Pictures/2.png")))));
    const Formats::Format* format = Formats::forFile(path, Formats::Need::Document);
    QVERIFY(format);
    QCOMPARE(format->name, "odt");

    Formats::DocumentTarget target;
    target.pictureFolder = DocumentCards::pictureFolder(dir.path(), "Verbs.ODT");
    target.style = Platform::Style::Posix;
    const Result<Deck> deck = format->readDocument(path, target);
    QVERIFY2(deck.ok(), qPrintable(deck.reason()));
    // One card: question, answer, two counts of "0" and the full path of the only picture, which
    // is the first in the document and so image1.jpeg.
    QCOMPARE(deck.value(), (Deck{{"Q", "A", "0", "0", target.pictureFolder + "/image1.jpeg"}}));
    QCOMPARE(bytesOf(target.pictureFolder + "/image1.jpeg"), QByteArray("picture 2"));

    // A .docx by name is not read as an .odt, nor the other way round.
    const Result<Deck> misnamed = Formats::byName("docx")->readDocument(path, target);
    // The docx reader refuses this file because its content is OpenDocument, whatever its name
    // says.
    QVERIFY(!misnamed.ok());
    QVERIFY(!QFileInfo::exists(target.pictureFolder));
}

// Builds main on QCoreApplication, since the tests need no widgets.
QTEST_GUILESS_MAIN(OdtReadingTest)
#include "OdtReadingTest.moc"
