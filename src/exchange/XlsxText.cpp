/*
 * Gathers the text a SpreadsheetML string shows. XlsxText is fed one XML token at a time and keeps
 * characters only inside t elements that lie outside any rPh. finish decodes the _xHHHH_ escapes
 * and resets the state. readSharedStrings reuses one XlsxText for each si element, so each
 * string's index is its si's position.
 */
#include "exchange/XlsxText.h"

#include "exchange/SheetXml.h"

#include <QXmlStreamReader>

namespace {

// SpreadsheetML writes a character XML cannot carry (a carriage return, a
// control character) as _xHHHH_, and a text that itself looks like that
// with its underscore as _x005F_.
QString decodeEscapes(const QString& text)
{
    // For example, "_x000D_" becomes a carriage return and i moves past all seven characters.
    // "_x005F_x000D_" gives an underscore, and then "x000D_" is copied as it is, which yields
    // "_x000D_". A match needs the closing underscore.
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString decoded;
    decoded.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        bool ok = false;
        const ushort code = i + 7 <= text.size() && text.at(i) == QLatin1Char('_') && text.at(i + 1) == QLatin1Char('x')
                && text.at(i + 6) == QLatin1Char('_')
            ? text.mid(i + 2, 4).toUShort(&ok, 16)
            : 0;
        if (ok) {
            decoded.append(QChar(code));
            i += 6;
        } else {
            decoded.append(text.at(i));
        }
    }
    return decoded;
}

}

void XlsxText::take(const QXmlStreamReader& xml)
{
    switch (xml.tokenType()) {
    case QXmlStreamReader::StartElement:
        // rPh is counted rather than flagged, so nested guides end only at the matching close. A t
        // opened inside one is not read.
        if (xml.name() == QLatin1String("rPh"))
            ++m_skipped;
        else if (xml.name() == QLatin1String("t"))
            m_inText = m_skipped == 0;
        break;
    case QXmlStreamReader::EndElement:
        if (xml.name() == QLatin1String("rPh"))
            --m_skipped;
        else if (xml.name() == QLatin1String("t"))
            m_inText = false;
        break;
    case QXmlStreamReader::Characters:
        if (m_inText)
            m_text += xml.text();
        break;
    default: break;
    }
}

QString XlsxText::finish()
{
    const QString text = decodeEscapes(m_text);
    m_text.clear();
    m_inText = false;
    m_skipped = 0;
    return text;
}

QStringList readSharedStrings(docx::Package& package, const QString& partName)
{
    QStringList strings;
    XlsxText text;
    bool inString = false;
    readXmlPart(package, partName, [&](QXmlStreamReader& xml) {
        // Tokens outside any si are ignored, and each closing si appends one string, even an empty
        // one.
        if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
            inString = true;
        } else if (xml.isEndElement() && xml.name() == QLatin1String("si")) {
            inString = false;
            strings.append(text.finish());
        } else if (inString) {
            text.take(xml);
        }
    });
    return strings;
}
