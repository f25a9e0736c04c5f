// The reading rules for real documents, one case per row: what the table
// reader yields, which rows get which picture file, and what the files hold.

#include "docx/DocxDocument.h"
#include "docx/DocxError.h"
#include "docx/DocxFixture.h"
#include "docx/DocxHtml.h"
#include "docx/DocxTables.h"
#include "exchange/GetImages.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using Tables = QVector<docx::Table>;
// Registers the vector of tables so it can serve as a QTest data column and be compared with
// QCOMPARE.
Q_DECLARE_METATYPE(Tables)

using namespace Wml;

namespace {

// A cell with the given tcPr content and one paragraph of text. The gridSpan and vMerge cases use
// it.
QString withProperties(const QString& properties, const QString& text)
{
    return QStringLiteral("<w:tc><w:tcPr>%1</w:tcPr>%2</w:tc>").arg(properties, paragraph(run(text)));
}

// A cell without tcPr whose single paragraph holds arbitrary runs, usually a drawing.
QString pictureCell(const QString& runs)
{
    return QStringLiteral("<w:tc>%1</w:tc>").arg(paragraph(runs));
}

// A row with trPr content such as w:del, w:ins or w:gridBefore.
QString rowWithProperties(const QString& properties, const QString& cells)
{
    return QStringLiteral("<w:tr><w:trPr>%1</w:trPr>%2</w:tr>").arg(properties, cells);
}

// Returns an empty string when the file cannot be opened, so a missing file compares as empty
// content.
QString readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The map as "row:file" entries, checking that every file is in `folder`.
QStringList rowsAndFiles(const My::PictureMap& map, const QString& folder)
{
    QStringList entries;
    for (auto entry = map.constBegin(); entry != map.constEnd(); ++entry) {
        // A file outside folder adds an extra marker entry, which makes the comparison with the
        // expected list fail and shows the path.
        if (QFileInfo(entry.value()).path() != folder)
            entries << QStringLiteral("outside the folder: ") + entry.value();
        entries << QString::number(entry.key()) + ':' + QFileInfo(entry.value()).fileName();
    }
    return entries;
}

QString html(docx::Document& document)
{
    QString text;
    // The converter passes its output piece by piece to the callback, which appends each piece to
    // one string.
    docx::writeHtml(document, [&text](const QString& piece) { text += piece; });
    return text;
}

}

class TestDocxReading : public QObject {
    Q_OBJECT

private slots:
    void readingRules_data();
    void readingRules();
    void pictureFolderIsRebuilt();
    void linksAreRemovedAsLinks();
    void documentTextCannotForgeRowsOrPictures();
    void corpus_data();
    void corpus();
};

void TestDocxReading::readingRules_data()
{
    // Each row gives a fixture, the tables the reader must return, the expected "row:file" map and
    // the written files as "file=content". Content "picture n" tells which prepared picture was
    // copied.
    QTest::addColumn<DocxFixture>("fixture");
    QTest::addColumn<Tables>("tables");
    QTest::addColumn<QStringList>("rowPictures"); // "row:file"
    QTest::addColumn<QStringList>("files"); // "file=content"

    const QString qa = cell(QStringLiteral("Q")) + cell(QStringLiteral("A"));

    // Rows keep their own cell counts. The third cell holds only a picture and reads as "", and
    // the picture's row 1 gets image1.jpeg.
    QTest::newRow("rows of two and three cells")
        << DocxFixture(
               table(row(cell("Q1") + cell("A1")) + row(cell("Q2") + cell("A2") + pictureCell(drawing("rIdPic1")))))
        << Tables{{{"Q1", "A1"}, {"Q2", "A2", ""}}} << QStringList{"1:image1.jpeg"}
        << QStringList{"image1.jpeg=picture 1"};

    // A vMerge cell takes the text of the restart cell in the same grid column, so its own text
    // "ignored" is dropped. Grid columns, not cell positions, line cells up: with gridBefore 1,
    // "b" sits in column 1 and the merged cell in column 2, and skipped columns produce no cell.
    // "plain" in column 2 ends the merge, so the last row's vMerge cell has nothing to continue
    // and keeps "own text".
    QTest::newRow("merged across and down")
        << DocxFixture(table(row(withProperties("<w:gridSpan w:val=\"2\"/>", "wide")
                                 + withProperties("<w:vMerge w:val=\"restart\"/>", "tall"))
               + rowWithProperties("<w:gridBefore w:val=\"1\"/>", cell("b") + withProperties("<w:vMerge/>", ""))
               + row(cell("x") + cell("y") + withProperties("<w:vMerge w:val=\"continue\"/>", "ignored"))
               + row(withProperties("<w:gridSpan w:val=\"2\"/>", "z") + cell("plain"))
               + row(withProperties("<w:gridSpan w:val=\"2\"/>", "q") + withProperties("<w:vMerge/>", "own text"))))
        << Tables{{{"wide", "tall"}, {"b", "tall"}, {"x", "y", "tall"}, {"z", "plain"}, {"q", "own text"}}}
        << QStringList() << QStringList();

    // The nested table is flattened into its outer cell, with one line per nested cell in order.
    // The nested picture cell contributes the empty line before "after". Its picture is the first
    // one, so it becomes image1.jpeg, and it belongs to outer row 0.
    QTest::newRow("nested table flattened into its cell") << DocxFixture(
        table(row(QStringLiteral("<w:tc>") + paragraph(run("before"))
                  + table(row(cell("n1") + cell("n2")) + row(cell("n3") + pictureCell(drawing("rIdPic2"))))
                  + paragraph(run("after")) + QStringLiteral("</w:tc>") + cell("A"))
            + row(cell("Q2") + cell("A2")))) << Tables{{{"before\nn1\nn2\nn3\n\nafter", "A"}, {"Q2", "A2"}}}
                                                          << QStringList{"0:image1.jpeg"}
                                                          << QStringList{"image1.jpeg=picture 2"};

    // Content controls, customXml and smartTag wrappers are read through as if absent. That is why
    // the "!" inside the sdt run joins "A" in the same cell.
    QTest::newRow("sdt, customXml and smartTag wrappers")
        << DocxFixture("<w:sdt><w:sdtPr><w:alias w:val=\"t\"/></w:sdtPr><w:sdtContent>"
               + table("<w:customXml w:element=\"r\">"
                   + row("<w:sdt><w:sdtContent>" + cell("Q") + "</w:sdtContent></w:sdt>"
                       + "<w:tc><w:p><w:smartTag w:uri=\"u\" w:element=\"e\">" + run("A") + "</w:smartTag>"
                       + "<w:sdt><w:sdtContent>" + run("!") + "</w:sdtContent></w:sdt></w:p></w:tc>")
                   + "</w:customXml>")
               + "</w:sdtContent></w:sdt>")
        << Tables{{{"Q", "A!"}}} << QStringList() << QStringList();

    // A row with w:del in trPr is dropped together with its picture. rIdPic2 therefore becomes the
    // first picture, image1.jpeg, and belongs to the inserted row, which counts as row 1.
    QTest::newRow("deleted rows are no rows, inserted rows are")
        << DocxFixture(table(row(cell("Q1") + cell("A1"))
               + rowWithProperties(
                   "<w:del w:id=\"1\" w:author=\"x\"/>", cell("gone") + cell("gone") + pictureCell(drawing("rIdPic1")))
               + rowWithProperties(
                   "<w:ins w:id=\"2\" w:author=\"x\"/>", cell("new") + cell("row") + pictureCell(drawing("rIdPic2")))))
        << Tables{{{"Q1", "A1"}, {"new", "row", ""}}} << QStringList{"1:image1.jpeg"}
        << QStringList{"image1.jpeg=picture 2"};

    // Hyperlink text, inserted runs, moved-to runs, simple field results and complex field results
    // are kept. Deleted text with its picture, moved-from text and the field instruction are left
    // out, and the deleted picture writes no file.
    QTest::newRow("hyperlinks, tracked text and fields") << DocxFixture(table(row(
        pictureCell("<w:hyperlink r:id=\"rIdLinked\">" + run("link") + "</w:hyperlink>" + "<w:ins w:id=\"1\">"
            + run(" ins") + "</w:ins>" + "<w:del w:id=\"2\"><w:r><w:delText>gone</w:delText></w:r>" + drawing("rIdPic1")
            + "</w:del>" + "<w:moveFrom w:id=\"3\">" + run("away") + "</w:moveFrom>" + "<w:moveTo w:id=\"4\">"
            + run(" here") + "</w:moveTo>" + "<w:fldSimple w:instr=\"PAGE\">" + run(" 7") + "</w:fldSimple>"
            + "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> DATE </w:instrText></w:r>"
            + "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" + run(" today")
            + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>")
        + cell("A")))) << Tables{{{"link ins here 7 today", "A"}}}
                                                         << QStringList() << QStringList();

    // Traced: the preserved "  a ", a tab as \t, w:br as \n, a page break adding nothing, w:cr as
    // \n, the non-breaking hyphen as "-" and the soft hyphen as nothing. The column break adds
    // nothing either, and the final \n comes from the empty second paragraph.
    QTest::newRow("tabs, breaks and hyphens") << DocxFixture(table(
        row(QStringLiteral("<w:tc><w:p><w:r><w:t xml:space=\"preserve\">  a </w:t><w:tab/><w:t>b</w:t><w:br/>"
                           "<w:t>c</w:t><w:br w:type=\"page\"/><w:t>d</w:t><w:cr/><w:t>e</w:t><w:noBreakHyphen/>"
                           "<w:t>f</w:t><w:softHyphen/><w:t>g</w:t><w:br w:type=\"column\"/></w:r></w:p><w:p/></w:tc>")
            + cell("A")))) << Tables{{{"  a \tb\ncd\ne-fg\n", "A"}}}
                                              << QStringList() << QStringList();

    // The same text box appears in both branches of AlternateContent, each branch holding a
    // picture of rIdPic3.
    const QString textBox = QStringLiteral(
        "<w:r><mc:AlternateContent><mc:Choice Requires=\"wps\"><w:drawing><wp:anchor><a:graphic><a:graphicData>"
        "<wps:wsp><wps:txbx><w:txbxContent><w:p><w:r><w:t>boxed</w:t></w:r></w:p><w:p>%1</w:p></w:txbxContent></"
        "wps:txbx></wps:wsp>"
        "</a:graphicData></a:graphic></wp:anchor></w:drawing></"
        "mc:Choice><mc:Fallback><w:pict><v:shape><v:textbox><w:txbxContent>"
        "<w:p><w:r><w:t>boxed</w:t></w:r></w:p><w:p>%2</w:p></w:txbxContent></v:textbox></v:shape></w:pict></"
        "mc:Fallback>"
        "</mc:AlternateContent></w:r>")
                                .arg(drawing("rIdPic3"), vmlPicture("rIdPic3"));
    // Text box paragraphs are not cell text. Only one branch is read, so rIdPic3 produces a single
    // file.
    QTest::newRow("text box: its text is no cell text, its picture counts once")
        << DocxFixture(table(row(pictureCell(run("Q") + textBox) + cell("A") + cell("")))) << Tables{{{"Q", "A", ""}}}
        << QStringList{"0:image1.jpeg"} << QStringList{"image1.jpeg=picture 3"};

    // The Choice requires cx, which is not taken, so the Fallback's VML picture of rIdPic2 is read
    // and the Choice's rIdPic1 is not.
    QTest::newRow("AlternateContent falls back when the choice is not understood")
        << DocxFixture(table(row(qa
               + pictureCell("<mc:AlternateContent><mc:Choice Requires=\"cx\">" + drawing("rIdPic1")
                   + "</mc:Choice><mc:Fallback>" + vmlPicture("rIdPic2") + "</mc:Fallback></mc:AlternateContent>"))))
        << Tables{{{"Q", "A", ""}}} << QStringList{"0:image1.jpeg"} << QStringList{"image1.jpeg=picture 2"};

    // Word 2016 and later write emoji as a symbol choice with the character
    // in the fallback: the chosen branch's run content is the run's own.
    const auto alternate = [](const QString& choice, const QString& fallback) {
        return "<w:r><mc:AlternateContent><mc:Choice Requires=\"w16se\">" + choice + "</mc:Choice><mc:Fallback>"
            + fallback + "</mc:Fallback></mc:AlternateContent></w:r>";
    };
    // This Choice has no text at all; the character exists only in the fallback.
    const QString symbol = QStringLiteral("<w16se:symEx w16se:font=\"Segoe UI Emoji\" w16se:char=\"2764\"/>");
    QTest::newRow("emoji in a run's AlternateContent fallback")
        << DocxFixture(table(row(QStringLiteral("<w:tc><w:p><w:r><w:t xml:space=\"preserve\">I </w:t></w:r>")
               + alternate(symbol, QStringLiteral("<w:t>\u2764</w:t>"))
               + QStringLiteral("<w:r><w:t xml:space=\"preserve\"> tea</w:t></w:r></w:p></w:tc>") + cell("A"))))
        << Tables{{{QStringLiteral("I \u2764 tea"), "A"}}} << QStringList() << QStringList();
    // Traced: the first two alternates are read from their Fallback, giving "\tb\n\n" and then "-"
    // with the page break adding nothing. The third requires wps, so its Choice "c" is read and
    // the fallback "y" is dropped. The choice text "x" and its tab never appear.
    QTest::newRow("tab, breaks and hyphen in the chosen branch only") << DocxFixture(
        table(row(pictureCell(run("a") + alternate("<w:t>x</w:t><w:tab/>", "<w:tab/><w:t>b</w:t><w:br/><w:cr/>")
                      + alternate(symbol, "<w:noBreakHyphen/><w:br w:type=\"page\"/>")
                      + "<w:r><mc:AlternateContent><mc:Choice Requires=\"wps\"><w:t>c</w:t></mc:Choice>"
                        "<mc:Fallback><w:t>y</w:t></mc:Fallback></mc:AlternateContent></w:r>")
            + cell("A")))) << Tables{{{"a\tb\n\n-c", "A"}}} << QStringList()
                                                                      << QStringList();

    // Both VML forms count: v:imagedata inside w:pict and inside w:object. Each row gets one file,
    // numbered in picture order.
    QTest::newRow("VML pictures in w:pict and w:object") << DocxFixture(table(
        row(qa + pictureCell(vmlPicture("rIdPic4")))
        + row(qa + pictureCell("<w:r><w:object><v:shape><v:imagedata r:id=\"rIdPic5\"/></v:shape></w:object></w:r>"))))
                                                         << Tables{{{"Q", "A", ""}, {"Q", "A", ""}}}
                                                         << QStringList{"0:image1.jpeg", "1:image2.jpeg"}
                                                         << QStringList{
                                                                "image1.jpeg=picture 4", "image2.jpeg=picture 5"};

    // None of these writes a file: an external target, r:link instead of r:embed, a chart, a blip
    // used as a shape fill inside wps:spPr, and a VML v:fill.
    QTest::newRow("linked pictures, charts and shape fills are no pictures")
        << DocxFixture(table(row(qa
               + pictureCell(drawing("rIdLinked") + QString(drawing("rIdPic1")).replace("r:embed", "r:link")
                   + "<w:r><w:drawing><wp:inline><a:graphic><a:graphicData><c:chart "
                     "r:id=\"rIdChart\"/></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>"
                   + "<w:r><w:drawing><wp:anchor><a:graphic><a:graphicData><wps:wsp><wps:spPr><a:blipFill><a:blip "
                     "r:embed=\"rIdPic2\"/></a:blipFill></wps:spPr></wps:wsp></a:graphicData></a:graphic></wp:anchor></"
                     "w:drawing></w:r>"
                   + "<w:r><w:pict><v:shape><v:fill r:id=\"rIdPic3\" type=\"frame\"/></v:shape></w:pict></w:r>"))))
        << Tables{{{"Q", "A", ""}}} << QStringList() << QStringList();

    // Numbers are given to pictures in order even when nothing can be written. image1's part was
    // removed and rIdGone has no part, so both appear in the map, but only image3.jpeg, holding
    // picture 2, is on disk.
    QTest::newRow("a missing media part uses its number, writes nothing")
        << DocxFixture(table(row(qa + pictureCell(drawing("rIdPic1"))) + row(qa + pictureCell(drawing("rIdGone")))
                           + row(qa + pictureCell(drawing("rIdPic2")))))
               .withoutPart("word/media/image1.png")
        << Tables{{{"Q", "A", ""}, {"Q", "A", ""}, {"Q", "A", ""}}}
        << QStringList{"0:image1.jpeg", "1:image2.jpeg", "2:image3.jpeg"} << QStringList{"image3.jpeg=picture 2"};

    // The package relationship points at word/main2.xml. The expected tables show that the decoy
    // placed at word/document.xml is not read.
    QTest::newRow("main part under another name")
        << DocxFixture(table(row(qa + pictureCell(drawing("rIdPic1")))))
               .withMainPartAt("word/main2.xml")
               .withPart("word/document.xml",
                   "<w:document "
                   "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/"
                   "main\"><w:body><w:tbl><w:tr><w:tc><w:p><w:r><w:t>decoy</w:t></w:r></w:p></w:tc></w:tr></w:tbl></"
                   "w:body></w:document>")
        << Tables{{{"Q", "A", ""}}} << QStringList{"0:image1.jpeg"} << QStringList{"image1.jpeg=picture 1"};

    // Entry names are upper case while relationship targets keep lower case, so the expected
    // result requires parts to be found despite the case difference.
    QTest::newRow("upper-case part names")
        << DocxFixture(table(row(qa + pictureCell(drawing("rIdPic2"))))).withUpperCaseNames()
        << Tables{{{"Q", "A", ""}}} << QStringList{"0:image1.jpeg"} << QStringList{"image1.jpeg=picture 2"};

    DocxFixture strict(table(row(cell("strict") + cell("A") + pictureCell(drawing("rIdPic1")))));
    // Rewrites every part, including the relationships parts, whose Type URIs start with the
    // relationships namespace and change too. withMainPartAt then writes a fresh package
    // relationship that uses the transitional type.
    for (QByteArray& part : strict.parts) {
        part.replace("http://schemas.openxmlformats.org/wordprocessingml/2006/main",
                "http://purl.oclc.org/ooxml/wordprocessingml/main")
            .replace("http://schemas.openxmlformats.org/officeDocument/2006/relationships",
                "http://purl.oclc.org/ooxml/officeDocument/relationships")
            .replace(
                "http://schemas.openxmlformats.org/drawingml/2006/main", "http://purl.oclc.org/ooxml/drawingml/main")
            .replace("http://schemas.openxmlformats.org/drawingml/2006/picture",
                "http://purl.oclc.org/ooxml/drawingml/picture");
    }
    QTest::newRow("strict namespaces") << strict.withMainPartAt("word/strict.xml") << Tables{{{"strict", "A", ""}}}
                                       << QStringList{"0:image1.jpeg"} << QStringList{"image1.jpeg=picture 1"};

    // The picture before the table takes the first number and is written, but it belongs to no row
    // and is absent from the map. Rows 0 and 2 then take image2 and image3, and rows 1 and 3 have
    // no entry.
    QTest::newRow("worked example: a picture before the table")
        << DocxFixture(paragraph(drawing("rIdPic1"))
               + table(row(qa + pictureCell(drawing("rIdPic2"))) + row(qa + cell(""))
                   + row(qa + pictureCell(drawing("rIdPic3"))) + row(qa + cell(""))))
        << Tables{{{"Q", "A", ""}, {"Q", "A", ""}, {"Q", "A", ""}, {"Q", "A", ""}}}
        << QStringList{"0:image2.jpeg", "2:image3.jpeg"}
        << QStringList{"image1.jpeg=picture 1", "image2.jpeg=picture 2", "image3.jpeg=picture 3"};

    // Row 0's two pictures share image1.jpeg, and the file holds picture 4, the first of them. Row
    // 1's picture takes the next number, 2.
    QTest::newRow("two pictures in one row use one number")
        << DocxFixture(table(row(qa + pictureCell(drawing("rIdPic4") + drawing("rIdPic5")))
               + row(qa + pictureCell(drawing("rIdPic1")))))
        << Tables{{{"Q", "A", ""}, {"Q", "A", ""}}} << QStringList{"0:image1.jpeg", "1:image2.jpeg"}
        << QStringList{"image1.jpeg=picture 4", "image2.jpeg=picture 1"};

    // Every row counts toward the index whatever its cell count, so the picture in the third row
    // maps to 2.
    QTest::newRow("rows of one and four cells keep their index")
        << DocxFixture(
               table(row(cell("one")) + row(qa + cell("3") + cell("4")) + row(qa + pictureCell(drawing("rIdPic1")))))
        << Tables{{{"one"}, {"Q", "A", "3", "4"}, {"Q", "A", ""}}} << QStringList{"2:image1.jpeg"}
        << QStringList{"image1.jpeg=picture 1"};

    // Rows of the second table continue from index 2, and the paragraph between the tables adds no
    // row.
    QTest::newRow("a second table continues the row index")
        << DocxFixture(table(row(qa + pictureCell(drawing("rIdPic1"))) + row(qa + pictureCell(drawing("rIdPic2"))))
               + paragraph(run("between"))
               + table(row(qa + pictureCell(drawing("rIdPic3"))) + row(qa + pictureCell(drawing("rIdPic4")))
                   + row(qa + pictureCell(drawing("rIdPic5")))))
        << Tables{{{"Q", "A", ""}, {"Q", "A", ""}}, {{"Q", "A", ""}, {"Q", "A", ""}, {"Q", "A", ""}}}
        << QStringList{"0:image1.jpeg", "1:image2.jpeg", "2:image3.jpeg", "3:image4.jpeg", "4:image5.jpeg"}
        << QStringList{"image1.jpeg=picture 1", "image2.jpeg=picture 2", "image3.jpeg=picture 3",
               "image4.jpeg=picture 4", "image5.jpeg=picture 5"};

    // A picture in a paragraph after the table goes to the table's last row, index 1.
    QTest::newRow("a picture after a table belongs to its last row")
        << DocxFixture(table(row(qa) + row(qa)) + paragraph(drawing("rIdPic1"))) << Tables{{{"Q", "A"}, {"Q", "A"}}}
        << QStringList{"1:image1.jpeg"} << QStringList{"image1.jpeg=picture 1"};

    // Without a table the picture is still written as image1.jpeg, but no row gets it, so the map
    // is empty.
    QTest::newRow("no table") << DocxFixture(paragraph(run("text")) + paragraph(drawing("rIdPic1"))) << Tables()
                              << QStringList() << QStringList{"image1.jpeg=picture 1"};
}

void TestDocxReading::readingRules()
{
    QFETCH(DocxFixture, fixture);
    QFETCH(Tables, tables);
    QFETCH(QStringList, rowPictures);
    QFETCH(QStringList, files);

    QTemporaryDir dir;
    const QString path = dir.filePath("Verbs.docx");
    QVERIFY(fixture.write(path));
    // The shared Quillory_images parent does not exist yet. The checks below require it afterwards
    // even when no picture is written.
    const QString folder = dir.filePath("Quillory_images/Verbs.flashcards_images");

    docx::Document document(path);
    // Pictures are extracted before the tables are read, both from the same Document object.
    const My::PictureMap map = My::GetImages(document, folder);
    QCOMPARE(docx::readTables(document.body()), tables);

    QCOMPARE(rowsAndFiles(map, folder), rowPictures);

    QStringList written;
    for (const QString& name :
        QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name))
        written << name + '=' + readFile(folder + '/' + name);
    QCOMPARE(written, files);
    // The deck's folder must exist exactly when at least one file was written.
    QCOMPARE(QFileInfo::exists(folder), !files.isEmpty());
    QVERIFY(QFileInfo(dir.filePath("Quillory_images")).isDir());

    // The converter's rows are the reader's rows.
    int rows = 0;
    for (const docx::Table& table : tables)
        rows += table.size();
    // Counting "<tr" without regard to case checks that the HTML converter emits one row for each
    // row the reader returns, across all tables.
    QCOMPARE(html(document).count(QStringLiteral("<tr"), Qt::CaseInsensitive), rows);
}

void TestDocxReading::pictureFolderIsRebuilt()
{
    QTemporaryDir dir;
    const QString withPicture = dir.filePath("with.docx");
    const QString withoutPicture = dir.filePath("without.docx");
    QVERIFY(DocxFixture(table(row(cell("Q") + cell("A") + pictureCell(drawing("rIdPic1"))))).write(withPicture));
    QVERIFY(DocxFixture(table(row(cell("Q") + cell("A")))).write(withoutPicture));
    const QString folder = dir.filePath("Quillory_images/Verbs.flashcards_images");

    // Re-creating deletes what the user put there, down to nested folders.
    QVERIFY(QDir().mkpath(folder + "/mine/deeper"));
    // Opening the files for writing creates them empty. The temporary QFile objects close them at
    // once.
    QFile(folder + "/mine/deeper/note.txt").open(QIODevice::WriteOnly);
    QFile(folder + "/image7.jpeg").open(QIODevice::WriteOnly);
    My::GetImages(withPicture, folder);
    // image7.jpeg and the nested folders are gone, so the folder is emptied rather than merged
    // with old contents.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"image1.jpeg"});

    // No picture: the deck's folder goes, the shared folder stays.
    QVERIFY(My::GetImages(withoutPicture, folder).isEmpty());
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(QFileInfo(dir.filePath("Quillory_images")).isDir());

    // A folder path given with backslashes gives map paths with "/" only.
    const My::PictureMap map = My::GetImages(withPicture, folder + "\\sub");
    // Key 0 is the picture of row 0, and its path uses "/" throughout.
    QCOMPARE(map.value(0), folder + "/sub/image1.jpeg");

    // A file standing at the folder path cannot be removed as a folder.
    QFile blocker(dir.filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The call must throw, and the next check shows the file was neither deleted nor replaced.
    QVERIFY_EXCEPTION_THROWN(My::GetImages(withPicture, blocker.fileName()), docx::DocxError);
    QVERIFY(QFileInfo(blocker.fileName()).isFile());
}

void TestDocxReading::linksAreRemovedAsLinks()
{
    QTemporaryDir dir;
    const QString document = dir.filePath("Verbs.docx");
    QVERIFY(DocxFixture(table(row(cell("Q") + cell("A") + pictureCell(drawing("rIdPic1"))))).write(document));
    QVERIFY(QDir().mkpath(dir.filePath("elsewhere/inner")));
    for (const QString& canary : {dir.filePath("elsewhere/canary.txt"), dir.filePath("elsewhere/inner/canary.txt")}) {
        QFile file(canary);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir().mkpath(dir.filePath("Quillory_images")));
    const QString folder = dir.filePath("Quillory_images/Verbs.flashcards_images");

    // The picture folder itself is a link to a folder with a canary.
    QVERIFY(QFile::link(dir.filePath("elsewhere"), folder));
    // GetImages replaces the link with a real folder. The canary that survives behind the link
    // shows that removal did not follow it.
    My::GetImages(document, folder);
    QVERIFY(QFileInfo::exists(dir.filePath("elsewhere/canary.txt")));
    QVERIFY(!QFileInfo(folder).isSymLink());
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"image1.jpeg"});

    // A link inside the folder goes as a link.
    QVERIFY(QFile::link(dir.filePath("elsewhere/inner"), folder + "/inside"));
    // The rebuild removes the inside link itself. The listing below shows that elsewhere still
    // holds inner next to its canary.
    My::GetImages(document, folder);
    QVERIFY(QFileInfo::exists(dir.filePath("elsewhere/inner/canary.txt")));
    QCOMPARE(QDir(dir.filePath("elsewhere")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        (QStringList{"canary.txt", "inner"}));
}

void TestDocxReading::documentTextCannotForgeRowsOrPictures()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("forged.docx");
    // The markup here is entity-escaped, so the document holds only text that looks like HTML tags
    // and attributes.
    const QString forged
        = QStringLiteral("&lt;tr&gt; &lt;TR src=&quot;data:image/png;base64,AAAA&quot; SRC=\"DATA:IMAGE/ &amp;");
    QVERIFY(DocxFixture(paragraph(run(forged)) + table(row(cell(forged) + cell("A")))).write(path));
    docx::Document document(path);
    const QString text = html(document);
    // Only the real row produces "<tr". The forged tags appear escaped in the HTML, as "&lt;tr".
    QCOMPARE(text.count(QStringLiteral("<tr"), Qt::CaseInsensitive), 1);
    // No src attribute with a data URI is emitted, in any letter case.
    QCOMPARE(text.count(QStringLiteral("src=\"data:image/"), Qt::CaseInsensitive), 0);
    QVERIFY(text.contains(QStringLiteral("<table>\n<tr><td><p>&lt;tr&gt; &lt;TR src=&quot;data:image/")));
    // The document has no pictures, so the map is empty.
    QVERIFY(My::GetImages(path, dir.filePath("pictures")).isEmpty());
    // The reader returns the text unescaped, as the user sees it in the document.
    QCOMPARE(docx::readTables(document.body()).value(0).value(0).value(0),
        QStringLiteral("<tr> <TR src=\"data:image/png;base64,AAAA\" SRC=\"DATA:IMAGE/ &"));
}

void TestDocxReading::corpus_data()
{
    // corpus() joins this path to QUILLORY_SOURCE_DIR.
    QTest::addColumn<QString>("file"); // from the project root
    QTest::addColumn<Tables>("tables");
    QTest::addColumn<int>("pictureFiles");
    QTest::addColumn<QStringList>("rowPictures"); // "row:file"

    const auto corpus = [](const char* name) { return QStringLiteral("tests/data/") + name; };
    const Tables numbers{{{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}}};
    QTest::newRow("alternate document path")
        << corpus("pandoc-alternate_document_path.docx") << Tables() << 0 << QStringList();
    QTest::newRow("image") << corpus("pandoc-image.docx") << Tables() << 1 << QStringList();
    QTest::newRow("image vml") << corpus("pandoc-image_vml.docx") << Tables() << 1 << QStringList();
    QTest::newRow("inline images") << corpus("pandoc-inline_images.docx") << Tables() << 1 << QStringList();
    QTest::newRow("sdt elements") << corpus("pandoc-sdt_elements.docx")
                                  << Tables{{{"col1Header", "col2Header", "col3Header"},
                                         {"col1 content", "Body copy", "col3 content"}}}
                                  << 0 << QStringList();
    // The first table starts with a 6-cell header row and an 8-cell row, then nine 8-cell rows are
    // appended. The header merges give rows of unequal length.
    Tables rowspan{{{"A", "B", "C", "D", "E", "F"}, {"A", "B", "C", "D", "G", "H", "I", "F"}}};
    for (int i = 0; i < 9; ++i)
        rowspan[0].append({"1", "2", "3", "4", "5", "6", "7", "8"});
    QTest::newRow("table header rowspan")
        << corpus("pandoc-table_header_rowspan.docx") << rowspan << 0 << QStringList();
    QTest::newRow("table one row") << corpus("pandoc-table_one_row.docx") << Tables{{{"One", "Row", "Table"}}} << 0
                                   << QStringList();
    QTest::newRow("table variable width")
        << corpus("pandoc-table_variable_width.docx")
        << Tables{{{"", "", "h3", "h4", "h5"}, {"c11", "", ""}, {"", "c22", "c23", ""}}} << 0 << QStringList();
    QTest::newRow("table with list cell") << corpus("pandoc-table_with_list_cell.docx")
                                          << Tables{{{"Cell with text", "Cell with text"},
                                                 {"Cell with\nA \nBullet list", "Cell with\nA\nNumbered list."}}}
                                          << 0 << QStringList();
    QTest::newRow("tables") << corpus("pandoc-tables.docx")
                            << Tables{{{"Name", "Game", "Fame", "Blame"},
                                          {"Lebron James", "Basketball", "Very High", "Leaving Cleveland"},
                                          {"Ryan Braun", "Baseball", "Moderate", "Steroids"},
                                          {"Russell Wilson", "Football", "High", "Tacky uniform"}},
                                   {{"Sinple", "Table"}, {"Without", "Header"}},
                                   {{"Simple\n\nMultiparagraph", "Table\n\nFull"},
                                       {"Of\n\nParagraphs", "In each\n\nCell."}}}
                            << 0 << QStringList();
    QTest::newRow("track changes deletion")
        << corpus("pandoc-track_changes_deletion.docx") << Tables() << 0 << QStringList();
    QTest::newRow("paragraphs and tables")
        << corpus("pydocx-blk-paras-and-tables.docx")
        << Tables{{{"", ""}, {"", ""}}, {{"Text before\nTable\nBetween\nText after"}}, {{""}}} << 0 << QStringList();
    QTest::newRow("inline shapes") << corpus("pydocx-shp-inline-shape-access.docx") << Tables() << 1 << QStringList();
    QTest::newRow("2x2 table") << corpus("pydocx-tbl-2x2-table.docx") << Tables{{{"", ""}, {"", ""}}} << 0
                               << QStringList();
    // A horizontal merge reads as one cell fewer ({"4", "6"}). A vertical merge repeats the text
    // downward ("5" in the third row, "4" in the last table).
    QTest::newRow("cell access") << corpus("pydocx-tbl-cell-access.docx")
                                 << Tables{numbers.first(), {{"1", "2", "3"}, {"4", "6"}, {"7", "8", "9"}},
                                        {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "5", "9"}},
                                        {{"1", "2", "3"}, {"4", "6"}, {"4", "9"}}}
                                 << 0 << QStringList();
    QTest::newRow("having tables") << corpus("pydocx-tbl-having-tables.docx")
                                   << Tables{{{"", ""}, {"", ""}}, {{"", "", ""}, {"", "", ""}, {"", "", ""}},
                                          {{"", "", "", ""}, {"", "", "", ""}}}
                                   << 0 << QStringList();

    // Written by real word processors from the sources in tools/make-test-documents.py.
    QTest::newRow("LibreOffice: pictures, a merge down, a nested table, tabs and breaks")
        << "tests/data/libreoffice-tables.docx"
        << Tables{{{"Question", "Answer", "Picture"}, {"to go", "went, gone", ""}, {"to see", "saw, seen", ""},
                      {"to look", "saw, seen", ""}, {"numbers", "one\ntwo\nthree\nfour\nafter", ""},
                      {"tab\tin it", "line one\nline two\nsecond paragraph", ""}},
               {{"cat", "Katze"}, {"dog", "Hund"}}}
        << 3 << QStringList{"1:image1.jpeg", "2:image2.jpeg", "4:image3.jpeg"};
    // The framed picture sits in both branches of its AlternateContent but produces one file, for
    // row 1.
    QTest::newRow("LibreOffice: a picture anchored, and one in a text frame in both branches")
        << "tests/data/libreoffice-frames.docx"
        << Tables{{{"anchored", "to the paragraph", ""}, {"framed", "in a text frame", "beside"},
               {"plain", "no picture", ""}}}
        << 2 << QStringList{"0:image1.jpeg", "1:image2.jpeg"};
    // Only one file is written: the linked picture writes nothing, and the embedded one in row 4
    // becomes image1.
    QTest::newRow("LibreOffice from HTML: a linked and an embedded picture")
        << "tests/data/libreoffice-html.docx"
        << Tables{{{"France", "Paris"}, {"Germany\n(Deutschland)", "Berlin\nthen Bonn"},
               {"West Germany", "Berlin\nthen Bonn"}, {"Italy & the Vatican", "Rome "}, {"Spain", "Madrid "}}}
        << 1 << QStringList{"4:image1.jpeg"};
    // The vertically merged "both rows\n" repeats into the row below, including its trailing
    // newline from an empty paragraph.
    QTest::newRow("python-docx: add_picture in the third cells")
        << "tests/data/python-docx-pictures.docx"
        << Tables{{{"red", "rot", ""}, {"yellow", "gelb", ""}, {"tab\there", "line\nbreak", ""},
               {"merged", "both rows\n", ""}, {"below", "both rows\n", ""}}}
        << 2 << QStringList{"0:image1.jpeg", "1:image2.jpeg"};
}

void TestDocxReading::corpus()
{
    QFETCH(QString, file);
    QFETCH(Tables, tables);
    QFETCH(int, pictureFiles);
    QFETCH(QStringList, rowPictures);

    // If the variable is unset, the path starts with "/" and the existence check fails with the
    // path shown.
    const QString path = qEnvironmentVariable("QUILLORY_SOURCE_DIR") + '/' + file;
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    QTemporaryDir dir;
    const QString folder = dir.filePath("Quillory_images/doc.flashcards_images");
    docx::Document document(path);
    // Checks the map against the folder before the tables are read from the same Document.
    QCOMPARE(rowsAndFiles(My::GetImages(document, folder), folder), rowPictures);
    QCOMPARE(docx::readTables(document.body()), tables);
    // The number of files written can exceed the map's entries when a picture lies outside every
    // row.
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), pictureFiles);
    // Only the shared Quillory_images folder may appear in the temporary directory.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Quillory_images"});
}

QTEST_GUILESS_MAIN(TestDocxReading)
#include "TestDocxReading.moc"
