/*
 * Reads one worksheet of an .xlsx workbook into rows of text. rowsOf drives the reading. It
 * refuses compound files, lists the sheets in the workbook part and picks one. It then follows
 * that sheet's relationship to its worksheet part, loads the shared strings, and streams the
 * worksheet's XML tokens through a WorksheetReader that fills a SheetGrid. shownText turns each
 * stored value into the text a spreadsheet shows. readXlsxCards passes the rows on to sheetCards.
 */
#include "docx/DocxPackage.h"
#include "exchange/GeneralNumber.h"
#include "exchange/SheetCards.h"
#include "exchange/SheetError.h"
#include "exchange/SheetGrid.h"
#include "exchange/SheetRows.h"
#include "exchange/SheetXml.h"
#include "exchange/XlsxText.h"

#include <QFile>
#include <QXmlStreamReader>

#include <optional>

namespace {

// The transitional and the strict namespace of the main elements, and of
// the relationship attributes.
bool isMain(const QXmlStreamReader& xml)
{
    return xml.namespaceUri() == QLatin1String("http://schemas.openxmlformats.org/spreadsheetml/2006/main")
        || xml.namespaceUri() == QLatin1String("http://purl.oclc.org/ooxml/spreadsheetml/main");
}

// The id attribute in either relationships namespace, transitional or strict. The result is empty
// when the element has no such attribute.
QString relationshipId(const QXmlStreamReader& xml)
{
    for (const QXmlStreamAttribute& attribute : xml.attributes()) {
        if (attribute.name() == QLatin1String("id")
            && (attribute.namespaceUri()
                    == QLatin1String("http://schemas.openxmlformats.org/officeDocument/2006/relationships")
                || attribute.namespaceUri()
                    == QLatin1String("http://purl.oclc.org/ooxml/officeDocument/relationships")))
            return attribute.value().toString();
    }
    return QString();
}

struct SheetEntry {
    QString name;
    QString relationshipId;
};

std::vector<SheetEntry> sheetsOf(docx::Package& package, const QString& workbookPart)
{
    std::vector<SheetEntry> sheets;
    // Collects every sheet element in a main namespace in document order, so the first entry is
    // the workbook's first sheet.
    readXmlPart(package, workbookPart, [&sheets](QXmlStreamReader& xml) {
        if (xml.isStartElement() && isMain(xml) && xml.name() == QLatin1String("sheet"))
            sheets.push_back({xml.attributes().value(QLatin1String("name")).toString(), relationshipId(xml)});
    });
    return sheets;
}

// Tells isWantedSheet whether this is the first sheet (no names gathered yet). The names passed
// over go to refuseSheet when none matches.
const SheetEntry& chosen(const std::vector<SheetEntry>& sheets, const QString& wanted)
{
    QStringList names;
    for (const SheetEntry& sheet : sheets) {
        if (isWantedSheet(sheet.name, names.isEmpty(), wanted))
            return sheet;
        names.append(sheet.name);
    }
    refuseSheet(wanted, names);
}

// The column (from 0) of a reference such as "AB12".
std::optional<qint64> columnOf(const QString& reference)
{
    // The letters are read as a base-26 number with A as 1. For "AB12", A gives 1 and B gives
    // 1*26+2 = 28, returned as 27. At most four letters are read, so a fifth letter, letters with
    // no digits after them, or no letters at all give nullopt.
    qint64 column = 0;
    int letters = 0;
    for (; letters < reference.size() && letters < 4; ++letters) {
        const char16_t c = reference.at(letters).unicode();
        if (c < 'A' || c > 'Z')
            break;
        column = column * 26 + (c - 'A' + 1);
    }
    if (letters == 0 || letters == reference.size() || !reference.at(letters).isDigit())
        return std::nullopt;
    return column - 1;
}

// What the program shows for a cell of type `type` whose value is `value`.
QString shownText(const QString& type, const QString& value, const QStringList& sharedStrings)
{
    // An "s" value is an index into the shared strings. A non-number, a negative index or one past
    // the list is refused, and so is every index when the workbook has no shared strings.
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int index = value.toInt(&ok);
        if (!ok || index < 0 || index >= sharedStrings.size())
            throw SheetError(QStringLiteral("shared string %1 is not among the workbook's %2")
                                 .arg(value.left(20))
                                 .arg(sharedStrings.size())
                                 .toStdString());
        return sharedStrings.at(index);
    }
    if (type == QLatin1String("b"))
        return value.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    if (type.isEmpty() || type == QLatin1String("n")) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        // A numeric value that does not parse is shown as written rather than refused.
        return ok ? generalNumber(number) : value;
    }
    return value; // str (a formula's text), e (an error such as #DIV/0!), d (a date as written)
}

// The cells of one worksheet part into the grid.
class WorksheetReader {
public:
    WorksheetReader(SheetGrid& grid, const QStringList& sharedStrings)
        : m_grid(grid)
        , m_sharedStrings(sharedStrings)
    {
    }

    void take(QXmlStreamReader& xml)
    {
        // While inside an inline string, every token goes to m_text. The closing is element falls
        // through to the end-element branch below, which clears m_inInline.
        if (m_inInline && !(xml.isEndElement() && xml.name() == QLatin1String("is"))) {
            m_text.take(xml);
            return;
        }
        // Only text inside a v element counts, so whitespace between elements is dropped.
        if (xml.isCharacters()) {
            if (m_inValue)
                m_value += xml.text();
            return;
        }
        if (!isMain(xml) || !(xml.isStartElement() || xml.isEndElement()))
            return;
        const QStringRef name = xml.name();
        // A v or is element counts only inside a cell; met elsewhere, it leaves its flag false.
        if (xml.isStartElement()) {
            if (name == QLatin1String("row"))
                startRow(xml);
            else if (name == QLatin1String("c"))
                startCell(xml);
            else if (name == QLatin1String("v"))
                m_inValue = m_inCell;
            else if (name == QLatin1String("is"))
                m_inInline = m_inCell;
        } else {
            if (name == QLatin1String("row"))
                m_grid.endRow();
            else if (name == QLatin1String("c"))
                endCell();
            else if (name == QLatin1String("v"))
                m_inValue = false;
            else if (name == QLatin1String("is"))
                m_inInline = false;
        }
    }

private:
    void startRow(const QXmlStreamReader& xml)
    {
        const QStringRef number = xml.attributes().value(QLatin1String("r"));
        bool ok = true;
        // A row with no r attribute follows the previous one, so a first unnumbered row is 1
        // because m_row starts at 0.
        const qint64 row = number.isEmpty() ? m_row + 1 : number.toLongLong(&ok);
        if (!ok)
            throw SheetError(QStringLiteral("row number \"%1\" is not a number").arg(number.left(20)).toStdString());
        m_grid.startRow(row);
        m_row = row;
        // Resets the column so that a first cell with no reference lands in column 0.
        m_column = -1;
    }

    void startCell(const QXmlStreamReader& xml)
    {
        const QXmlStreamAttributes attributes = xml.attributes();
        const QString reference = attributes.value(QLatin1String("r")).toString();
        // A cell with no reference takes the column after the last one. A cell with a reference
        // takes its letters' column, so gaps between cells are kept.
        if (reference.isEmpty()) {
            ++m_column;
        } else if (const std::optional<qint64> column = columnOf(reference)) {
            m_column = *column;
        } else {
            throw SheetError(QStringLiteral("\"%1\" is not the name of a cell").arg(reference.left(20)).toStdString());
        }
        m_type = attributes.value(QLatin1String("t")).toString();
        m_value.clear();
        m_inCell = true;
    }

    void endCell()
    {
        m_inCell = false;
        QString text;
        // A cell whose v is missing or empty is still put, as empty text, unless it is an inline
        // string.
        if (m_type == QLatin1String("inlineStr")) {
            text = m_text.finish();
        } else if (!m_value.isEmpty()) {
            // Errors from shownText are thrown again with the cell's row and column named in
            // front.
            try {
                text = shownText(m_type, m_value, m_sharedStrings);
            } catch (const SheetError& error) {
                throw SheetError(QStringLiteral("cell %1: %2")
                                     .arg(cellName(m_row, m_column), QString::fromStdString(error.what()))
                                     .toStdString());
            }
        }
        m_grid.putCell(m_column, text);
    }

    SheetGrid& m_grid;
    const QStringList& m_sharedStrings;
    XlsxText m_text;
    QString m_type;
    QString m_value;
    // These persist from cell to cell and row to row, for rows and cells that give no reference.
    qint64 m_row = 0;
    qint64 m_column = -1;
    bool m_inCell = false;
    bool m_inValue = false;
    bool m_inInline = false;
};

// Gives the target only when the relationship's type ends in typeEnd, and an empty name otherwise.
QString partOfType(const docx::Relationships& relationships, const QString& id, const QLatin1String& typeEnd)
{
    const docx::Relationship relationship = relationships.value(id);
    return relationship.type.endsWith(typeEnd) ? relationship.target : QString();
}

QString sharedStringsPart(docx::Package& package, const docx::Relationships& relationships)
{
    // Takes the first sharedStrings relationship whose part exists. With none, the name is empty
    // and the list of shared strings stays empty.
    for (const docx::Relationship& relationship : relationships) {
        if (relationship.type.endsWith(QLatin1String("/sharedStrings")) && package.contains(relationship.target))
            return relationship.target;
    }
    return QString();
}

// Office keeps a workbook saved with a password, like the .xls workbooks
// before it, in a compound file instead of a zip package.
bool isCompoundFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened, or holds fewer than eight bytes, fails the comparison.
    return file.open(QIODevice::ReadOnly) && file.read(8) == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
}

SheetRows rowsOf(const QString& path, const QString& sheetName)
{
    // This check runs before the file is opened as a zip package, so such a workbook is refused
    // with this message.
    if (isCompoundFile(path))
        throw SheetError("a workbook saved with a password, or an old .xls workbook: save it as .xlsx without a "
                         "password first");
    docx::Package package(path);
    const QString workbookPart = package.mainPart(QStringLiteral("xl/workbook.xml"));
    const std::vector<SheetEntry> sheets = sheetsOf(package, workbookPart);
    const SheetEntry& sheet = chosen(sheets, sheetName);
    const docx::Relationships relationships = package.relationshipsOf(workbookPart);
    const QString worksheetPart = partOfType(relationships, sheet.relationshipId, QLatin1String("/worksheet"));
    // A sheet whose relationship is no worksheet, or whose part the package lacks, is refused
    // here.
    if (worksheetPart.isEmpty() || !package.contains(worksheetPart))
        throw SheetError(
            QStringLiteral("sheet \"%1\" holds no cells (a chart, or a part missing)").arg(sheet.name).toStdString());
    const QString stringsPart = sharedStringsPart(package, relationships);
    const QStringList sharedStrings = stringsPart.isEmpty() ? QStringList() : readSharedStrings(package, stringsPart);

    SheetGrid grid;
    WorksheetReader reader(grid, sharedStrings);
    readXmlPart(package, worksheetPart, [&reader](QXmlStreamReader& xml) { reader.take(xml); });
    return grid.take();
}

}

Result<SheetRows> xlsxRows(const QString& path, const QString& sheet)
{
    // rowsOf reports each failure by throwing, and sheetResult receives it as a lambda to build
    // the Result.
    return sheetResult([&] { return rowsOf(path, sheet); });
}

namespace Formats {

namespace {

Result<Deck> readXlsxCards(const QString& path, const ReadOptions& options)
{
    return sheetCards(xlsxRows(path, options.sheet), path, options);
}

// A zip package (its first entry's local header) with parts in the folder
// every workbook keeps them in, among the first entries.
bool looksLikeXlsx(const QByteArray& head)
{
    // For example, a zip whose early entries all lie outside xl/ is not taken for a workbook.
    return head.startsWith("PK\x03\x04") && head.contains("xl/");
}

}

extern const Format xlsxFormat;
// No writer is given: nullptr stands where tsvFormat puts writeTsvCards.
const Format xlsxFormat{"xlsx", {QStringLiteral("xlsx")},
    "a spreadsheet: the first sheet, or the one --sheet names, each cell as the spreadsheet shows it", nullptr,
    readXlsxCards, nullptr, looksLikeXlsx};

}
