/*
 * Finds where a main part may be cut just after a table row's end tag, and builds the made-up
 * start that a walker reads before the bytes after such a cut. The constructor reads only the head
 * of the part, up to its second start tag. From the first tag it takes the prefix that names the
 * row end and the table start, and from both tags their namespace declarations. see() must be
 * given every chunk in order before cutIn() is asked about it. It turns cuts off for good at any
 * "<!" or "<?" past the declaration, so cutIn() returns -1 from then on.
 */
#include "create/DocxSplitPoints.h"

#include "create/DocxNamespaces.h"

#include <QXmlStreamReader>

#include <cstring>

namespace docx {

namespace {

// The start tag of the element the reader stands on, with only its
// namespace declarations.
QString startTagWithDeclarations(const QXmlStreamReader& xml)
{
    // With namespace processing off, the name keeps the prefix as the part spells it.
    QString tag = QLatin1Char('<') + xml.qualifiedName().toString();
    for (const QXmlStreamAttribute& attribute : xml.attributes()) {
        const QStringRef name = attribute.qualifiedName();
        // Only "xmlns" and "xmlns:…" pass, and the values are escaped so a quote stays inside the
        // attribute.
        if (name == QLatin1String("xmlns") || name.startsWith(QLatin1String("xmlns:")))
            tag += QLatin1Char(' ') + name.toString() + QStringLiteral("=\"") + attribute.value().toString().toHtmlEscaped() + QLatin1Char('"');
    }
    return tag + QLatin1Char('>');
}

// Where `byte` occurs in [from, end) right after a "<", or -1; `before` is
// the byte ahead of `from`.
int afterOpenBracket(const QByteArray& bytes, int from, char byte, char before)
{
    const char* const data = bytes.constData();
    for (int at = from; at < bytes.size();) {
        const void* found = std::memchr(data + at, byte, size_t(bytes.size() - at));
        if (!found)
            return -1;
        at = int(static_cast<const char*>(found) - data);
        // At offset 0 the byte before belongs to the previous chunk. If that chunk ended in "<"
        // and this one starts "!--", then `before` is '<' and 0 is returned.
        if ((at > 0 ? data[at - 1] : before) == '<')
            return at;
        ++at;
    }
    return -1;
}

}

SplitPoints::SplitPoints(const QByteArray& head)
{
    // Parts in another encoding (UTF-16 starts with a byte-order mark or a
    // zero byte) cannot be cut by bytes.
    if (head.isEmpty() || head.at(0) == '\0' || uchar(head.at(0)) == 0xfe || uchar(head.at(0)) == 0xff)
        return;
    QXmlStreamReader xml(head);
    // The declarations then come through as plain attributes, for startTagWithDeclarations to
    // copy.
    xml.setNamespaceProcessing(false);
    QString tableStart;
    int elements = 0;
    // Only the root and the element inside it are needed, so a head cut short after the second
    // start tag is no error.
    while (elements < 2 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartDocument:
            if (!xml.documentEncoding().isEmpty() && xml.documentEncoding().compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0)
                return;
            break;
        case QXmlStreamReader::StartElement:
            // For a root "w:document" the row end is "</w:tr>" and the table start "<w:tbl>"; with
            // no prefix they are "</tr>" and "<tbl>".
            if (++elements == 1) {
                const QString prefix = splitName(xml.qualifiedName()).prefix.toString();
                const QString qualified = prefix.isEmpty() ? QString() : prefix + QLatin1Char(':');
                m_rowEnd = QByteArrayMatcher(QStringLiteral("</%1tr>").arg(qualified).toUtf8());
                m_madeUpStart = startTagWithDeclarations(xml).toUtf8();
                tableStart = QStringLiteral("<%1tbl>").arg(qualified);
            } else {
                m_madeUpStart += startTagWithDeclarations(xml).toUtf8() + tableStart.toUtf8();
            }
            break;
        // Any of these in the head means the part is not plain markup, so no cut is ever offered.
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::ProcessingInstruction:
            return;
        default:
            break;
        }
    }
    // Fewer than two start tags, or a reader error, leaves every cut off.
    m_plain = elements == 2 && !xml.hasError();
}

int SplitPoints::cutIn(const QByteArray& chunk, int from) const
{
    if (!m_plain)
        return -1;
    const int found = m_rowEnd.indexIn(chunk, from);
    // "</w:tr>" found at 100 gives 107, the first byte after the tag.
    return found < 0 ? -1 : found + m_rowEnd.pattern().size();
}

void SplitPoints::see(const QByteArray& chunk)
{
    if (!m_plain || chunk.isEmpty())
        return;
    int from = 0;
    if (m_first) {
        m_first = false;
        // The XML declaration is the one "<?" allowed, at the very start.
        const int bom = chunk.startsWith("\xef\xbb\xbf") ? 3 : 0;
        if (chunk.mid(bom, 5) == "<?xml") {
            const int end = chunk.indexOf("?>", bom);
            // A declaration not closed in this chunk has the rest of the chunk skipped.
            from = end < 0 ? chunk.size() : end + 2;
        }
    }
    if (afterOpenBracket(chunk, from, '!', m_lastByte) >= 0 || afterOpenBracket(chunk, from, '?', m_lastByte) >= 0)
        m_plain = false;
    // The chunk is known not to be empty here. Its last byte lets the next chunk catch a "<" split
    // from its "!" or "?".
    m_lastByte = chunk.at(chunk.size() - 1);
}

}
