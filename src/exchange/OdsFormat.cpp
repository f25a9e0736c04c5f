#include "docx/DocxPackage.h"
#include "exchange/GeneralNumber.h"
#include "exchange/SheetCards.h"
#include "exchange/SheetError.h"
#include "exchange/SheetGrid.h"
#include "exchange/SheetRows.h"
#include "exchange/SheetXml.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <memory>

namespace {

const QLatin1String officeNamespace("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QLatin1String tableNamespace("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QLatin1String textNamespace("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QLatin1String drawNamespace("urn:oasis:names:tc:opendocument:xmlns:drawing:1.0");

// More than any program puts into one cell (the largest holds 32,767
// characters); it stops a text:s that asks for a billion spaces.
constexpr int maxCellText = 1 << 20;

bool is(const QXmlStreamReader& xml, const QLatin1String& ns, const char* name)
{
    return xml.namespaceUri() == ns && xml.name() == QLatin1String(name);
}

// A count such as table:number-columns-repeated: 1 when absent. Counts past
// any sheet's size are cut to one that still is, so that summing them can
// never overflow.
qint64 countOf(const QXmlStreamReader& xml, const QLatin1String& ns, const char* name)
{
    constexpr qint64 largestCount = qint64(1) << 30;
    const QStringRef text = xml.attributes().value(ns, QLatin1String(name));
    if (text.isEmpty())
        return 1;
    bool ok = false;
    const qint64 count = text.toLongLong(&ok);
    if (!ok || count < 1)
        throw SheetError(
            QStringLiteral("%1=\"%2\" is not a count").arg(QLatin1String(name), text.left(20)).toStdString());
    return std::min(count, largestCount);
}

// What the program shows for a cell whose paragraphs are missing (some
// programs write only the value): the value as a General cell shows it,
// a truth value as the number it is, which is what a cell without a
// boolean style shows.
QString textOfValue(const QXmlStreamAttributes& attributes)
{
    const QStringRef type = attributes.value(officeNamespace, QLatin1String("value-type"));
    const auto value
        = [&attributes](const char* name) { return attributes.value(officeNamespace, QLatin1String(name)).toString(); };
    if (type == QLatin1String("boolean"))
        return value("boolean-value") == QLatin1String("true") ? QStringLiteral("1") : QStringLiteral("0");
    if (type == QLatin1String("date"))
        return value("date-value");
    if (type == QLatin1String("time"))
        return value("time-value");
    if (type == QLatin1String("string") || type.isEmpty())
        return value("string-value");
    bool ok = false;
    const double number = value("value").toDouble(&ok);
    return ok ? generalNumber(number) : QString();
}

// The cells of one table:table into the grid: rows and cells with their
// repeat counts, each cell's paragraphs joined by line breaks.
class TableReader {
public:
    explicit TableReader(SheetGrid& grid)
        : m_grid(grid)
    {
    }

    void take(const QXmlStreamReader& xml)
    {
        if (xml.isStartElement()) {
            ++m_depth;
            start(xml);
        } else if (xml.isEndElement()) {
            end(xml);
            --m_depth;
        } else if (xml.isCharacters() && m_paragraphDepth > 0 && m_skipDepth == 0) {
            // Kept as they are, blanks included: so the program shows them.
            m_paragraph.append(xml.text());
        }
    }

private:
    void start(const QXmlStreamReader& xml)
    {
        if (m_skipDepth > 0)
            return;
        if (m_paragraphDepth > 0) {
            startInParagraph(xml);
        } else if (m_cellDepth > 0) {
            if (m_depth == m_cellDepth + 1 && !m_covered
                && (is(xml, textNamespace, "p") || is(xml, textNamespace, "h"))) {
                m_paragraphDepth = m_depth;
                m_paragraph.clear();
            }
        } else if (is(xml, tableNamespace, "table-row")) {
            m_rowRepeat = countOf(xml, tableNamespace, "number-rows-repeated");
            m_grid.startRow(m_nextRow);
            m_column = 0;
        } else if (is(xml, tableNamespace, "table-cell") || is(xml, tableNamespace, "covered-table-cell")) {
            m_cellDepth = m_depth;
            m_cellRepeat = countOf(xml, tableNamespace, "number-columns-repeated");
            m_covered = xml.name() == QLatin1String("covered-table-cell");
            m_attributes = xml.attributes();
            m_paragraphs.clear();
            m_hasParagraph = false;
        }
    }

    void startInParagraph(const QXmlStreamReader& xml)
    {
        if (is(xml, textNamespace, "s")) {
            const qint64 spaces = countOf(xml, textNamespace, "c");
            if (spaces > maxCellText - m_paragraph.size())
                throw SheetError(QStringLiteral("cell %1 holds more than %2 characters")
                                     .arg(cellName(m_nextRow, m_column))
                                     .arg(maxCellText)
                                     .toStdString());
            m_paragraph.append(QString(int(spaces), QLatin1Char(' ')));
        } else if (is(xml, textNamespace, "tab")) {
            m_paragraph.append(QLatin1Char('\t'));
        } else if (is(xml, textNamespace, "line-break")) {
            m_paragraph.append(QLatin1Char('\n'));
        } else if (is(xml, officeNamespace, "annotation") || is(xml, textNamespace, "note")
            || xml.namespaceUri() == drawNamespace) {
            // A comment, a note or a drawing is no part of the cell's text.
            m_skipDepth = m_depth;
        }
    }

    void end(const QXmlStreamReader& xml)
    {
        if (m_skipDepth > 0) {
            if (m_depth == m_skipDepth)
                m_skipDepth = 0;
            return;
        }
        if (m_paragraphDepth > 0 && m_depth == m_paragraphDepth) {
            m_paragraphDepth = 0;
            m_paragraphs.append(m_paragraph);
            m_hasParagraph = true;
        } else if (m_cellDepth > 0 && m_depth == m_cellDepth) {
            m_cellDepth = 0;
            const QString text = m_covered ? QString()
                : m_hasParagraph           ? m_paragraphs.join(QLatin1Char('\n'))
                                           : textOfValue(m_attributes);
            m_grid.putCell(m_column, text, m_cellRepeat);
            m_column += m_cellRepeat;
        } else if (m_cellDepth == 0 && is(xml, tableNamespace, "table-row")) {
            m_grid.endRow(m_rowRepeat);
            m_nextRow += m_rowRepeat;
        }
    }

    SheetGrid& m_grid;
    int m_depth = 0; // below the table:table element
    qint64 m_nextRow = 1;
    qint64 m_rowRepeat = 1;
    qint64 m_column = 0;
    // Depths of the elements being read, 0 when outside them.
    int m_cellDepth = 0;
    int m_paragraphDepth = 0;
    int m_skipDepth = 0;
    qint64 m_cellRepeat = 1;
    bool m_covered = false;
    QXmlStreamAttributes m_attributes;
    QStringList m_paragraphs;
    bool m_hasParagraph = false;
    QString m_paragraph;
};

// The spreadsheet's table:table elements, the chosen one read into the grid.
class SpreadsheetReader {
public:
    SpreadsheetReader(SheetGrid& grid, const QString& wanted)
        : m_grid(grid)
        , m_wanted(wanted)
    {
    }

    void take(const QXmlStreamReader& xml)
    {
        if (xml.isStartElement())
            ++m_depth;
        if (m_tableDepth > 0) {
            if (m_table)
                m_table->take(xml);
        } else if (xml.isStartElement() && is(xml, officeNamespace, "spreadsheet")) {
            m_spreadsheetDepth = m_depth;
        } else if (xml.isStartElement() && m_depth == m_spreadsheetDepth + 1 && is(xml, tableNamespace, "table")) {
            m_tableDepth = m_depth;
            const QString name = xml.attributes().value(tableNamespace, QLatin1String("name")).toString();
            m_names.append(name);
            const bool wanted = isWantedSheet(name, m_names.size() == 1, m_wanted);
            if (wanted && !m_found) {
                m_found = true;
                m_table = std::make_unique<TableReader>(m_grid);
            }
        }
        if (xml.isEndElement()) {
            if (m_depth == m_tableDepth) {
                m_tableDepth = 0;
                m_table.reset();
            }
            --m_depth;
        }
    }

    void check() const
    {
        if (!m_found)
            refuseSheet(m_wanted, m_names);
    }

private:
    SheetGrid& m_grid;
    const QString& m_wanted;
    std::unique_ptr<TableReader> m_table;
    QStringList m_names;
    int m_depth = 0;
    int m_spreadsheetDepth = -1;
    int m_tableDepth = 0;
    bool m_found = false;
};

// A spreadsheet saved with a password keeps its parts encrypted, which its
// manifest says.
bool isEncrypted(docx::Package& package)
{
    const QString manifest = QStringLiteral("META-INF/manifest.xml");
    if (!package.contains(manifest))
        return false;
    QByteArray bytes;
    package.readPart(manifest, [&bytes](const QByteArray& chunk) { bytes += chunk; });
    return bytes.contains("encryption-data");
}

SheetRows rowsOf(const QString& path, const QString& sheet)
{
    docx::Package package(path);
    const QString contentPart = QStringLiteral("content.xml");
    if (!package.contains(contentPart))
        throw SheetError("no content.xml: not an OpenDocument file");
    SheetGrid grid;
    SpreadsheetReader reader(grid, sheet);
    try {
        readXmlPart(package, contentPart, [&reader](QXmlStreamReader& xml) { reader.take(xml); });
    } catch (const SheetError&) {
        if (isEncrypted(package))
            throw SheetError("a spreadsheet saved with a password: save it without one first");
        throw;
    }
    reader.check();
    return grid.take();
}

}

Result<SheetRows> odsRows(const QString& path, const QString& sheet)
{
    return sheetResult([&] { return rowsOf(path, sheet); });
}

namespace Formats {

namespace {

Result<Deck> readOdsCards(const QString& path, const ReadOptions& options)
{
    return sheetCards(odsRows(path, options.sheet), path, options);
}

// An OpenDocument package names its kind first, in the uncompressed
// "mimetype" entry whose content starts at byte 38.
bool looksLikeOds(const QByteArray& head)
{
    return head.startsWith("PK\x03\x04") && head.mid(30, 8) == "mimetype"
        && head.mid(38).startsWith("application/vnd.oasis.opendocument.spreadsheet");
}

}

extern const Format odsFormat;
const Format odsFormat{"ods", {QStringLiteral("ods")},
    "an OpenDocument spreadsheet: the first sheet, or the one --sheet names, each cell as the spreadsheet shows it",
    nullptr, readOdsCards, nullptr, looksLikeOds};

}
