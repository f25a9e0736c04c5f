/*
 * Builds small .odt zip packages for tests. odtContent wraps body XML in a content part that
 * declares the namespaces the helpers use. writeOdt merges fixed default entries with caller
 * overrides and writes each non-empty one through QuaZip. The Odf helpers return markup strings
 * meant to nest into each other and then into odtContent. Text is inserted without escaping, so
 * callers pass ready XML.
 */
#include "OdtFixture.h"

#include <quazip.h>
#include <quazipfile.h>

#include <QStringList>

QByteArray odtContent(const QString& textXml)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
                      " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
                      " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
                      " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
                      " xmlns:xlink=\"http://www.w3.org/1999/xlink\" office:version=\"1.3\">"
                      "<office:body><office:text>")
        + textXml.toUtf8() + "</office:text></office:body></office:document-content>";
}

bool writeOdt(const QString& path, const QString& textXml, const QMap<QString, QByteArray>& parts)
{
    // QMap keeps entries sorted by QString comparison, so the zip is written as Pictures/1.png to
    // 3.png, then content.xml, then mimetype, because 'P' sorts before lowercase letters.
    QMap<QString, QByteArray> entries{
        {"mimetype", "application/vnd.oasis.opendocument.text"},
        {"content.xml", odtContent(textXml)},
        {"Pictures/1.png", "picture 1"},
        {"Pictures/2.png", "picture 2"},
        {"Pictures/3.png", "picture 3"},
    };
    // insert replaces an existing key, so a caller's part overrides the default of the same name.
    for (auto part = parts.constBegin(); part != parts.constEnd(); ++part)
        entries.insert(part.key(), part.value());
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (auto entry = entries.constBegin(); entry != entries.constEnd(); ++entry) {
        // An empty value leaves the entry out. For example, {"content.xml", QByteArray()} gives a
        // package with no content part.
        if (entry.value().isEmpty())
            continue;
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry.key())) || file.write(entry.value()) < 0)
            return false;
        file.close();
    }
    zip.close();
    // Success is only reported when closing the archive leaves no zip error.
    return zip.getZipError() == UNZ_OK;
}

namespace Odf {

// One table:table-column is declared, whatever the number of cells in the rows.
QString table(const QString& rows)
{
    return QStringLiteral("<table:table table:name=\"T\"><table:table-column/>%1</table:table>").arg(rows);
}

QString row(const QString& cells)
{
    return QStringLiteral("<table:table-row>%1</table:table-row>").arg(cells);
}

// Each line becomes its own <text:p>, so "a\nb" gives two paragraphs and empty text gives one
// empty paragraph. Attributes are inserted right after the tag name and must start with a space.
QString cell(const QString& text, const QString& attributes)
{
    QString paragraphs;
    for (const QString& line : text.split(QLatin1Char('\n')))
        paragraphs += QStringLiteral("<text:p>%1</text:p>").arg(line);
    return QStringLiteral("<table:table-cell%1>%2</table:table-cell>").arg(attributes, paragraphs);
}

// The covered cell holds the text "hidden", which shows up if a reader takes covered cells as
// content.
QString covered()
{
    return QStringLiteral("<table:covered-table-cell><text:p>hidden</text:p></table:covered-table-cell>");
}

QString picture(const QString& href)
{
    return QStringLiteral("<draw:frame text:anchor-type=\"as-char\"><draw:image xlink:href=\"%1\"/></draw:frame>")
        .arg(href);
}

}
