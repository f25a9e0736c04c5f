/*
 * Streams one package part through a QXmlStreamReader as its bytes arrive in chunks, handing every
 * complete token to the caller. A chunk that ends mid-token pauses the parse until the next feed;
 * finish then checks the document closed. A malformed, DTD-bearing or too deeply nested part
 * becomes a SheetError naming part and line.
 */
#include "exchange/SheetXml.h"

#include "docx/DocxLimits.h"
#include "docx/DocxPackage.h"
#include "exchange/SheetError.h"

#include <QXmlStreamReader>

namespace {

class PartStream {
public:
    PartStream(const QString& partName, const std::function<void(QXmlStreamReader&)>& onToken)
        : m_partName(partName)
        , m_onToken(onToken)
    {
    }

    // Reads every token the bytes so far complete.
    void feed(const QByteArray& chunk)
    {
        m_xml.addData(chunk);
        for (;;) {
            const QXmlStreamReader::TokenType token = m_xml.readNext();
            if (token == QXmlStreamReader::Invalid) {
                // A premature end only means this chunk ran out; the next feed adds the bytes that
                // follow.
                if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
                    return;
                refuse(m_xml.errorString());
            }
            if (token == QXmlStreamReader::DTD)
                refuse(QStringLiteral("a document type declaration"));
            if (token == QXmlStreamReader::StartElement && ++m_depth > docx::limits::maxElementDepth)
                refuse(QStringLiteral("elements nested too deep"));
            if (token == QXmlStreamReader::EndElement)
                --m_depth;
            m_onToken(m_xml);
            if (token == QXmlStreamReader::EndDocument)
                return;
        }
    }

    void finish()
    {
        // Bytes that stop before EndDocument leave atEnd false, so a truncated part is refused
        // here instead of read as complete.
        if (!m_xml.atEnd() || m_xml.hasError())
            refuse(QStringLiteral("the part ends early"));
    }

private:
    [[noreturn]] void refuse(const QString& reason)
    {
        throw SheetError(
            QStringLiteral("%1, line %2: %3").arg(m_partName).arg(m_xml.lineNumber()).arg(reason).toStdString());
    }

    QXmlStreamReader m_xml;
    // Both references point at readXmlPart's arguments, which outlive the stream made there.
    const QString& m_partName;
    const std::function<void(QXmlStreamReader&)>& m_onToken;
    int m_depth = 0;
};

}

void readXmlPart(docx::Package& package, const QString& partName, const std::function<void(QXmlStreamReader&)>& onToken)
{
    PartStream stream(partName, onToken);
    package.readPart(partName, [&stream](const QByteArray& chunk) { stream.feed(chunk); });
    stream.finish();
}
