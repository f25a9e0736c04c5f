// The .xlsx and .ods readers: rows as the spreadsheet program shows them,
// checked against the program's own CSV export of real files, small
// packages for the cases a program rarely writes, and hostile packages.

#include "exchange/SheetRows.h"
#include "exchange/Formats.h"
#include "exchange/GeneralNumber.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <quazip.h>
#include <quazipfile.h>

#include <functional>

namespace {

using Parts = QMap<QString, QByteArray>;
using Reader = std::function<Result<SheetRows>(const QString&, const QString&)>;

QString dataFile(const QString& name)
{
    // If QUILLORY_SOURCE_DIR is unset, qEnvironmentVariable gives an empty string and the path
    // starts at /tests.
    return qEnvironmentVariable("QUILLORY_SOURCE_DIR") + QStringLiteral("/tests/data/exchange/") + name;
}

Reader readerFor(const QString& path)
{
    // The match on ".ods" is case-sensitive; any other name, including a plain text file named
    // .xlsx, goes to the xlsx reader.
    return path.endsWith(QLatin1String(".ods")) ? Reader(odsRows) : Reader(xlsxRows);
}

// Each row as "number: field|field|...", which a failing comparison shows
// plainly.
QStringList shown(const SheetRows& rows)
{
    QStringList lines;
    for (const Formats::TableLine& row : rows)
        lines.append(QStringLiteral("%1: %2").arg(row.number).arg(row.fields.join(QLatin1Char('|'))));
    return lines;
}

// The records of a CSV file as the spreadsheet program writes it (comma,
// double quotes doubled inside quoted fields), in the same form; records of
// empty fields only are left out, as the readers leave out empty rows.
QStringList csvRecords(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives one record naming it, so the comparison fails visibly
    // instead of matching an empty sheet.
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("cannot open ") + path};
    const QString text = QString::fromUtf8(file.readAll());
    QStringList records;
    QStringList fields;
    QString field;
    bool quoted = false;
    // Records are numbered from 1 to match sheet rows; a newline inside quotes does not end a
    // record, so a cell holding a line break keeps its row number.
    int number = 1;
    // Closes the last field, keeps the record only if some field has text, and advances the number
    // in every case: after a blank fifth line, the next record is numbered 6.
    const auto endRecord = [&]() {
        fields.append(field);
        field.clear();
        if (!fields.join(QString()).isEmpty())
            records.append(QStringLiteral("%1: %2").arg(number).arg(fields.join(QLatin1Char('|'))));
        fields.clear();
        ++number;
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes, a doubled quote gives one quote character, so "a""b" reads as a"b; a
            // single quote ends the quoted part.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"'))
                field.append(text.at(++i));
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                field.append(c);
        } else if (c == QLatin1Char('"')) {
            // Text after a closing quote and before the next comma is appended to the same field.
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            fields.append(field);
            field.clear();
        } else if (c == QLatin1Char('\n')) {
            // Only a newline outside quotes ends a record; inside quotes it is kept in the field.
            endRecord();
        } else if (c != QLatin1Char('\r')) {
            // A carriage return outside quotes is dropped, so files with CRLF and LF line ends
            // read the same.
            field.append(c);
        }
    }
    // Keeps a last record that has no trailing newline; a file ending in a newline adds nothing
    // here.
    if (!field.isEmpty() || !fields.isEmpty())
        endRecord();
    return records;
}

bool writeZip(const QString& path, const Parts& parts)
{
    // mdCreate starts a new archive, so each data row that reuses a name replaces the earlier
    // package.
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    // Stops with false at the first entry that cannot be opened, leaving a partial package behind.
    for (auto part = parts.begin(); part != parts.end(); ++part) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(part.key())))
            return false;
        file.write(part.value());
        file.close();
    }
    zip.close();
    // Success is judged from the archive's error state after closing, which also covers failures
    // while writing entries.
    return zip.getZipError() == UNZ_OK;
}

const QByteArray mainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// A workbook of one sheet, "Only", whose sheetData is `sheetData`, with
// shared strings when `sharedStrings` holds any <si>.
Parts xlsxParts(const QByteArray& sheetData, const QByteArray& sharedStrings = {})
{
    Parts parts;
    // The one sheet, "Only", is bound to its part through relationship rId1.
    parts["xl/workbook.xml"] = "<workbook xmlns=\"" + mainNamespace
        + "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
          "<sheets><sheet name=\"Only\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    const QByteArray relationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // The relationship to sharedStrings.xml is written every time, even when the part itself is
    // not.
    parts["xl/_rels/workbook.xml.rels"]
        = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rId1\" Type=\""
        + relationships + "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\""
        + relationships + "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
    parts["xl/worksheets/sheet1.xml"]
        = "<worksheet xmlns=\"" + mainNamespace + "\"><sheetData>" + sheetData + "</sheetData></worksheet>";
    if (!sharedStrings.isEmpty())
        parts["xl/sharedStrings.xml"] = "<sst xmlns=\"" + mainNamespace + "\">" + sharedStrings + "</sst>";
    return parts;
}

// A spreadsheet of one table, "Only", holding `rows`.
Parts odsParts(const QByteArray& rows)
{
    // The package holds only mimetype and content.xml; a test that needs a manifest adds one
    // itself.
    return {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
        {"content.xml",
            "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
            " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
            " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
            " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\">"
            "<office:body><office:spreadsheet><table:table table:name=\"Only\">"
                + rows + "</table:table></office:spreadsheet></office:body></office:document-content>"}};
}

QByteArray odsCell(const QByteArray& text, const QByteArray& attributes = {})
{
    // The text goes in as raw markup, so it can hold elements such as text:s; the attributes
    // follow a single space.
    return "<table:table-cell " + attributes + "><text:p>" + text + "</text:p></table:table-cell>";
}

}

class SheetRowsTest : public QObject {
    Q_OBJECT

private slots:
    void showsWhatCalcExports_data();
    void showsWhatCalcExports();
    void cardsSheetOfBothFormats_data();
    void cardsSheetOfBothFormats();
    void xlsxCells_data();
    void xlsxCells();
    void odsCells_data();
    void odsCells();
    void refusesBrokenFiles_data();
    void refusesBrokenFiles();
    void cardsOfEitherFormat_data();
    void cardsOfEitherFormat();
    void generalNumbers_data();
    void generalNumbers();

private:
    // One temporary directory serves the whole test object; the rows of xlsxCells and odsCells
    // each rewrite the same file in it.
    QTemporaryDir m_dir;
};

void SheetRowsTest::showsWhatCalcExports_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("csv");
    for (const char* file : {"sheets.xlsx", "sheets.ods"}) {
        for (const char* sheet : {"Cards", "Verbs", "Numbers", "Deck"}) {
            QTest::addRow("%s %s", file, sheet)
                << file << sheet << QStringLiteral("%1-%2.csv").arg(QLatin1String(file), QLatin1String(sheet));
        }
    }
    // An empty sheet name reads the first sheet.
    QTest::newRow("openpyxl") << "openpyxl.xlsx"
                              << ""
                              << "openpyxl.xlsx-Words.csv";
    QTest::newRow("odfpy") << "odfpy.ods"
                           << ""
                           << "odfpy.ods-Values.csv";
}

void SheetRowsTest::showsWhatCalcExports()
{
    QFETCH(QString, file);
    QFETCH(QString, sheet);
    QFETCH(QString, csv);
    const Result<SheetRows> rows = readerFor(file)(dataFile(file), sheet);
    QVERIFY2(rows.ok(), qPrintable(rows.reason()));
    // This relies on csvRecords dropping records of empty fields just as the readers leave out
    // empty rows.
    QCOMPARE(shown(rows.value()), csvRecords(dataFile(csv)));
}

void SheetRowsTest::cardsSheetOfBothFormats_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("xlsx") << "sheets.xlsx";
    QTest::newRow("ods") << "sheets.ods";
}

// The first sheet, read without a name: one text per cell as Calc shows it,
// the empty row left out with the rows after it keeping their numbers.
void SheetRowsTest::cardsSheetOfBothFormats()
{
    QFETCH(QString, file);
    const Result<SheetRows> rows = readerFor(file)(dataFile(file), QString());
    QVERIFY2(rows.ok(), qPrintable(rows.reason()));
    // Row 5 is empty and left out, while later rows keep their numbers. Row 3 keeps its line break
    // and its leading space, and 1/3 shows 15 significant digits.
    QCOMPARE(shown(rows.value()),
        QStringList({
            "1: question|answer|right|wrong",
            "2: dog|der Hund|1|0",
            "3: two\nparagraphs| three  blanks|2|1",
            "4: half|0.5|0|0",
            "6: no answer||3|",
            "7: a third|0.333333333333333||",
            "8: again|and again||",
            "9: again|and again||",
            "10: TRUE|a truth||",
        }));
}

void SheetRowsTest::xlsxCells_data()
{
    QTest::addColumn<QByteArray>("sheetData");
    QTest::addColumn<QByteArray>("sharedStrings");
    QTest::addColumn<QStringList>("rows");

    // Missing columns are filled with empty fields: B2 and D2 give "|1||shared". Row 3 has only A3
    // yet shows four fields, so shorter rows are padded to the widest row.
    QTest::newRow("skipped column letters")
        << QByteArray("<row r=\"2\"><c r=\"B2\"><v>1</v></c><c r=\"D2\" t=\"s\"><v>0</v></c></row>"
                      "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>0</v></c></row>")
        << QByteArray("<si><t>shared</t></si>") << QStringList{"2: |1||shared", "3: shared|||"};
    // Without references, each cell takes the next column and each row the next number; boolean 0
    // and 1 show as FALSE and TRUE.
    QTest::newRow("cells and rows without references")
        << QByteArray("<row><c t=\"inlineStr\"><is><t>a</t></is></c><c><v>2</v></c></row>"
                      "<row><c t=\"b\"><v>0</v></c><c t=\"b\"><v>1</v></c></row>")
        << QByteArray() << QStringList{"1: a|2", "2: FALSE|TRUE"};
    // Runs are joined and the phonetic run is dropped. _x000D_ decodes to a carriage return, and
    // _x005F_ escapes the underscore, so "_x005F_x0041_" leaves the literal "_x0041_". The
    // preserved trailing space survives.
    QTest::newRow("runs joined, phonetic guide left out, escapes decoded")
        << QByteArray("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"inlineStr\"><is><r><t>in</t></r>"
                      "<r><t xml:space=\"preserve\">line </t></r></is></c></row>")
        << QByteArray("<si><r><t>ri</t></r><r><t>ch_x000D_\nrun_x005F_x0041_</t></r><rPh sb=\"0\" eb=\"1\">"
                      "<t>guide</t></rPh></si>")
        << QStringList{"1: rich\r\nrun_x0041_|inline "};
    // A formula cell shows its cached value and never the formula; an error value is kept as its
    // text.
    QTest::newRow("formula results, errors and typed cells kept as written")
        << QByteArray("<row r=\"1\"><c r=\"A1\" t=\"str\"><f>A2&amp;\"\"</f><v>text result</v></c>"
                      "<c r=\"B1\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c><c r=\"C1\"><f>1/4</f><v>0.25</v></c></row>")
        << QByteArray() << QStringList{"1: text result|#DIV/0!|0.25"};
    // Z1 has only a style and does not widen the row to 26 columns. The empty inline string in C2
    // does not make row 2 appear, nor does the empty last row, 1048576.
    QTest::newRow("empty and valueless cells widen nothing") << QByteArray(
        "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>2</v></c><c r=\"Z1\" s=\"3\"/></row>"
        "<row r=\"2\"><c r=\"C2\" t=\"inlineStr\"><is><t></t></is></c></row>"
        "<row r=\"1048576\"/>") << QByteArray() << QStringList{"1: 1|2"};
}

void SheetRowsTest::xlsxCells()
{
    QFETCH(QByteArray, sheetData);
    QFETCH(QByteArray, sharedStrings);
    QFETCH(QStringList, rows);
    const QString path = m_dir.filePath(QStringLiteral("cells.xlsx"));
    QVERIFY(writeZip(path, xlsxParts(sheetData, sharedStrings)));
    // An empty sheet name reads the workbook's only sheet.
    const Result<SheetRows> read = xlsxRows(path, QString());
    QVERIFY2(read.ok(), qPrintable(read.reason()));
    QCOMPARE(shown(read.value()), rows);
}

void SheetRowsTest::odsCells_data()
{
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QStringList>("expected");

    // Repeats expand in both directions: three x in each of two numbered rows.
    QTest::newRow("repeated cells and rows") << QByteArray("<table:table-row table:number-rows-repeated=\"2\">"
        + odsCell("x", "table:number-columns-repeated=\"3\"") + "</table:table-row>")
                                             << QStringList{"1: x|x|x", "2: x|x|x"};
    // 2 + 16382 columns and 1 + 1048575 rows add up to a whole sheet of 16384 by 1048576; repeats
    // of empty cells or rows must give nothing rather than be expanded.
    QTest::newRow("a sheet's endless empty rows and columns cost nothing")
        << QByteArray("<table:table-row>" + odsCell("a") + odsCell("b")
               + "<table:table-cell table:number-columns-repeated=\"16382\"/></table:table-row>"
                 "<table:table-row table:number-rows-repeated=\"1048575\">"
                 "<table:table-cell table:number-columns-repeated=\"16384\"/></table:table-row>")
        << QStringList{"1: a|b"};
    // A covered cell shows empty even when it holds text, and the spanning cell's text appears
    // only once, so c lands in column 3.
    QTest::newRow("merged cells: the covered ones show nothing") << QByteArray("<table:table-row>"
        + odsCell("wide", "table:number-columns-spanned=\"2\"")
        + "<table:covered-table-cell><text:p>hidden</text:p></table:covered-table-cell>" + odsCell("c")
        + "</table:table-row>") << QStringList{"1: wide||c"};
    // Unlike the document reader, leading spaces stay: " one", then three spaces from text:s
    // c="3", "two", a tab, "three", a newline and "four". Annotation and text-box text is dropped.
    QTest::newRow("spaces, tabs and line breaks kept; comments and drawings left out")
        << QByteArray("<table:table-row><table:table-cell><office:annotation><text:p>comment</text:p>"
                      "</office:annotation><text:p> one<draw:frame><draw:text-box><text:p>box</text:p>"
                      "</draw:text-box></draw:frame><text:s text:c=\"3\"/><text:span>two</text:span><text:tab/>"
                      "three<text:line-break/>four</text:p></table:table-cell></table:table-row>")
        << QStringList{"1:  one   two\tthree\nfour"};
    // Without a paragraph the value attributes are shown: 1E+20 as "1E+020", the percentage 0.125
    // as the plain number, boolean false as "0" and the string value as it is.
    QTest::newRow("values without paragraphs shown as General") << QByteArray(
        "<table:table-row><table:table-cell office:value-type=\"float\" office:value=\"1E+20\"/>"
        "<table:table-cell office:value-type=\"percentage\" office:value=\"0.125\"/>"
        "<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"false\"/>"
        "<table:table-cell office:value-type=\"string\" office:string-value=\"s\"/>"
        "</table:table-row>") << QStringList{"1: 1E+020|0.125|0|s"};
}

void SheetRowsTest::odsCells()
{
    QFETCH(QByteArray, rows);
    QFETCH(QStringList, expected);
    const QString path = m_dir.filePath(QStringLiteral("cells.ods"));
    QVERIFY(writeZip(path, odsParts(rows)));
    const Result<SheetRows> read = odsRows(path, QString());
    QVERIFY2(read.ok(), qPrintable(read.reason()));
    QCOMPARE(shown(read.value()), expected);
}

void SheetRowsTest::refusesBrokenFiles_data()
{
    QTest::addColumn<QString>("name");
    // The parts of a zip package, or under the empty name the bytes of a file
    // that is none.
    QTest::addColumn<Parts>("parts");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("reason");

    // Each entity repeats the one before it eight times: a is 10 characters, d is 5120, and the
    // four d in the cell 20480. The expected reason is the document type declaration itself, not
    // the size.
    const QByteArray laughs = "<!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
                              "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;\">]>";
    Parts entityBomb = xlsxParts({});
    entityBomb["xl/worksheets/sheet1.xml"] = laughs + "<worksheet xmlns=\"" + mainNamespace
        + "\"><sheetData><row><c t=\"inlineStr\"><is><t>&d;&d;&d;&d;</t></is></c></row></sheetData></worksheet>";
    // The workbook still names sheet "Only" and its relationship, but the part it points to is
    // gone.
    Parts noSheetPart = xlsxParts({});
    noSheetPart.remove("xl/worksheets/sheet1.xml");
    Parts encrypted = odsParts({});
    // The length is given so the bytes are taken exactly as written. The manifest marks
    // content.xml as encrypted, and the expected reason names a password rather than an XML error.
    encrypted["content.xml"] = QByteArray("\x8f\x03\xa7 not XML", 11);
    encrypted["META-INF/manifest.xml"] = "<manifest:manifest><manifest:file-entry manifest:full-path=\"content.xml\">"
                                         "<manifest:encryption-data/></manifest:file-entry></manifest:manifest>";
    Parts truncated = odsParts(odsCell("a"));
    // Cutting 40 bytes ends the part inside its closing tags.
    truncated["content.xml"].chop(40);
    // 5000 nested spans inside one paragraph, which must be refused for their depth.
    const QByteArray deep = QByteArray("<table:table-row><table:table-cell><text:p>")
        + QByteArray("<text:span>").repeated(5000) + "deep" + QByteArray("</text:span>").repeated(5000)
        + "</text:p></table:table-cell></table:table-row>";

    // A part under the empty name is written as the raw bytes of a plain file, not as a zip
    // package.
    QTest::newRow("not a zip") << "plain.xlsx" << Parts{{"", "question,answer\n"}} << ""
                               << "not a zip package";
    QTest::newRow("compound file") << "locked.xlsx" << Parts{{"", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)}}
                                   << ""
                                   << "a workbook saved with a password";
    QTest::newRow("encrypted ods") << "locked.ods" << encrypted << ""
                                   << "a spreadsheet saved with a password";
    QTest::newRow("no workbook") << "empty.xlsx" << Parts{{"a.txt", "a"}} << ""
                                 << "no main document part";
    QTest::newRow("sheet part missing") << "nosheet.xlsx" << noSheetPart << ""
                                        << "sheet \"Only\" holds no cells";
    // The reason lists the sheets that do exist.
    QTest::newRow("unknown sheet name") << "named.xlsx" << xlsxParts({}) << "Verbs"
                                        << "no sheet is named \"Verbs\"; the sheets are \"Only\"";
    QTest::newRow("unknown ods sheet name") << "named.ods" << odsParts({}) << "Verbs"
                                            << "no sheet is named \"Verbs\"; the sheets are \"Only\"";
    QTest::newRow("entity expansion") << "laughs.xlsx" << entityBomb << ""
                                      << "xl/worksheets/sheet1.xml, line 1: a document type declaration";
    // One shared string against index 5; the first cell has no reference and counts as A1, so the
    // second is B1.
    QTest::newRow("shared string out of range")
        << "index.xlsx" << xlsxParts("<row><c/><c t=\"s\"><v>5</v></c></row>", "<si><t>a</t></si>") << ""
        << "cell B1: shared string 5 is not among the workbook's 1";
    QTest::newRow("cells out of order") << "order.xlsx"
                                        << xlsxParts(
                                               "<row r=\"1\"><c r=\"C1\"><v>1</v></c><c r=\"A1\"><v>2</v></c></row>")
                                        << ""
                                        << "cell A1 comes after cell C1";
    QTest::newRow("rows out of order") << "rows.xlsx" << xlsxParts("<row r=\"5\"><c><v>1</v></c></row><row r=\"2\"/>")
                                       << ""
                                       << "row 2 comes after row 5";
    // XFD is column 24·676 + 6·26 + 4 = 16384, the last; XFE is 16385.
    QTest::newRow("cell past the last column")
        << "wide.xlsx" << xlsxParts("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>") << ""
        << "cell XFE1 lies outside";
    // 16 filled cells per row: 262144 rows make 4194304 cells, so row 262145 is the first to pass
    // the limit.
    QTest::newRow("a filled row repeated past any deck")
        << "many.ods"
        << odsParts("<table:table-row table:number-rows-repeated=\"1048576\">"
               + odsCell("x", "table:number-columns-repeated=\"16\"") + "</table:table-row>")
        << ""
        << "the sheet holds more than 4194304 cells up to row 262145";
    // A single repeat of two billion cells is refused at the first column past the last, as one
    // cell written there would be.
    QTest::newRow("a filled cell repeated past the last column")
        << "across.ods"
        << odsParts("<table:table-row>" + odsCell("x", "table:number-columns-repeated=\"2000000000\"")
               + "</table:table-row>")
        << ""
        << "cell XFE1 lies outside";
    // The two repeats together make 1.8e19, more than a signed 64-bit integer holds; the expected
    // reason is the same XFE1 as for a single overlong repeat.
    QTest::newRow("repeats past any sheet")
        << "repeats.ods"
        << odsParts("<table:table-row><table:table-cell table:number-columns-repeated=\"9000000000000000000\"/>"
                    "<table:table-cell table:number-columns-repeated=\"9000000000000000000\"/>"
               + odsCell("x") + "</table:table-row>")
        << ""
        << "cell XFE1 lies outside";
    // The limit is 1048576 (2^20) characters per cell, checked against the space count, not
    // against built text.
    QTest::newRow("a billion spaces") << "spaces.ods"
                                      << odsParts("<table:table-row>" + odsCell("<text:s text:c=\"1000000000\"/>")
                                             + "</table:table-row>")
                                      << ""
                                      << "cell A1 holds more than 1048576 characters";
    QTest::newRow("nesting") << "deep.ods" << odsParts(deep) << ""
                             << "content.xml, line 1: elements nested too deep";
    QTest::newRow("content cut short") << "cut.ods" << truncated << ""
                                       << "content.xml, line 1: the part ends early";
}

// Only the start of the reason is fixed; any text after it may vary.
void SheetRowsTest::refusesBrokenFiles()
{
    QFETCH(QString, name);
    QFETCH(Parts, parts);
    QFETCH(QString, sheet);
    QFETCH(QString, reason);
    const QString path = m_dir.filePath(name);
    if (parts.contains(QString())) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(parts.value(QString()));
    } else {
        QVERIFY(writeZip(path, parts));
    }
    // The reader is chosen from the name's suffix, so locked.ods goes to the ods reader and every
    // other name to the xlsx reader.
    const Result<SheetRows> rows = readerFor(path)(path, sheet);
    QVERIFY(!rows.ok());
    QVERIFY2(rows.reason().startsWith(reason), qPrintable(rows.reason()));
}

// The rows made cards as a table's lines are, the first row naming the
// columns or --columns naming them; a cell that cannot be a count is named.
void SheetRowsTest::cardsOfEitherFormat_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<bool>("header");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("cards"); // or the one failure
    // Each card shows five fields: question, answer, the two counts and an empty picture field.
    const QStringList deck{"der Hund|the dog|3|1|", "die Katze|the cat|0|2|", "das Pferd|the horse|0|0|"};
    for (const char* file : {"sheets.xlsx", "sheets.ods"}) {
        QTest::addRow("%s: its header row", file) << file << "Deck" << false << QStringList() << deck;
        // The lower-case "deck" still finds the sheet "Deck"; the first case, without --header,
        // finds the same header row by itself.
        QTest::addRow("%s: --header", file) << file << "deck" << true << QStringList() << deck;
        // The three columns marked skip are dropped; the empty question of the second verb row
        // stays an empty field.
        QTest::addRow("%s: --columns skipping a note", file)
            << file << "Verbs" << false << QStringList{"question", "answer", "skip", "skip", "skip"}
            << QStringList{"gehen|to go|0|0|", "|gone|0|0|", "sein|to be|0|0|"};
        // The empty name reads the first sheet, whose D6 is empty ("6: no answer||3|" above), and
        // an empty wrong count fails the whole read.
        QTest::addRow("%s: an empty count", file)
            << file << "" << false << QStringList()
            << QStringList{"cell D6: the wrong count \"\" is not a count; name the columns with --columns (skip "
                           "for a tag or a note)"};
    }
}

void SheetRowsTest::cardsOfEitherFormat()
{
    QFETCH(QString, file);
    QFETCH(QString, sheet);
    QFETCH(bool, header);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, cards);
    Formats::ReadOptions options;
    options.sheet = sheet;
    options.header = header;
    options.columns = columns;
    const Formats::Format* format = Formats::forFile(dataFile(file), Formats::Need::Cards);
    QVERIFY(format);
    const Result<Deck> read = format->readCards(dataFile(file), options);
    QStringList shownCards;
    // A failed read loops over an empty deck, and its reason is then compared as a one-item list.
    for (const Card& card : read ? read.value() : Deck())
        shownCards.append(QStringList(card.begin(), card.end()).join(QLatin1Char('|')));
    QCOMPARE(read ? shownCards : QStringList{read.reason()}, cards);
}

void SheetRowsTest::generalNumbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 42.0 << "42";
    QTest::newRow("negative fraction") << -3.25 << "-3.25";
    // Fifteen significant digits take 0.30000000000000004 to 0.3. The literal 0.99999999999999999
    // is already nearest to 1.0 as a double.
    QTest::newRow("binary noise rounded away") << 0.30000000000000004 << "0.3";
    QTest::newRow("rounded up to a power of ten") << 0.99999999999999999 << "1";
    // Sixteen-digit whole numbers up to 2^53 show in full. Past that, or past 10^15 when not
    // whole, numbers switch to exponent form. Positive exponents show three digits (E+015) and
    // negative ones two (E-07, E-10).
    QTest::newRow("whole, in full up to 2^53") << 1234567890123456.0 << "1234567890123456";
    QTest::newRow("whole, past 2^53") << 9.5e15 << "9.5E+015";
    QTest::newRow("not whole, past 10^15") << -1000000000000000.5 << "-1E+015";
    QTest::newRow("small, few places") << 0.000000025 << "0.000000025";
    QTest::newRow("small, too many places") << 1.2345678901e-7 << "1.2345678901E-07";
    QTest::newRow("small exponent") << 1e-10 << "1E-10";
}

void SheetRowsTest::generalNumbers()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(generalNumber(value), text);
}

QTEST_GUILESS_MAIN(SheetRowsTest)
#include "SheetRowsTest.moc"
