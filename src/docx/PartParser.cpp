/*
 * Drives expat over one XML part fed in chunks. The constructor registers static callbacks that
 * forward to the subclass's virtual handlers through guarded. A handler's exception is stored and
 * stops the parser, and feed rethrows it. rootEnded also stops the parser, so feed accepts the
 * failing status that follows, and finish checks that the root closed.
 */
#include "docx/PartParser.h"

#include "docx/DocxError.h"

#include <QTextCodec>

#include <new>

namespace docx {

namespace {

// expat reads UTF-8, UTF-16, ISO-8859-1 and ASCII itself. A part declared in
// another single-byte encoding is read one byte to one character; any other
// is refused.
int XMLCALL singleByteEncoding(void*, const XML_Char* name, XML_Encoding* encoding)
{
    QTextCodec* const codec = QTextCodec::codecForName(name);
    if (!codec)
        return XML_STATUS_ERROR;
    for (int byte = 0; byte < 256; ++byte) {
        const char c = char(byte);
        QTextCodec::ConverterState state(QTextCodec::ConvertInvalidToNull);
        const QString decoded = codec->toUnicode(&c, 1, &state);
        // Every byte must decode to exactly one non-surrogate UTF-16 unit, because the map holds
        // one code point per byte. A byte the codec rejects or leaves pending refuses the whole
        // encoding.
        if (decoded.size() != 1 || state.invalidChars > 0 || state.remainingChars > 0 || decoded.at(0).isSurrogate())
            return XML_STATUS_ERROR;
        encoding->map[byte] = decoded.at(0).unicode();
    }
    // No map entry is negative, so expat never needs a convert function for multi-byte sequences.
    encoding->data = nullptr;
    encoding->convert = nullptr;
    encoding->release = nullptr;
    return XML_STATUS_OK;
}

}

PartParser::PartParser()
    : m_parser(XML_ParserCreate(nullptr))
{
    if (!m_parser)
        throw std::bad_alloc();
    XML_SetUserData(m_parser, this);
    XML_SetElementHandler(m_parser, &PartParser::onStart, &PartParser::onEnd);
    XML_SetCharacterDataHandler(m_parser, &PartParser::onCharacters);
    XML_SetUnknownEncodingHandler(m_parser, &singleByteEncoding, nullptr);
}

PartParser::~PartParser()
{
    XML_ParserFree(m_parser);
}

void PartParser::feed(const QByteArray& chunk)
{
    if (m_stopped)
        return;
    // isFinal is always false, so expat never learns where the input ends; finish judges
    // completeness by m_rootEnded instead.
    if (XML_Parse(m_parser, chunk.constData(), int(chunk.size()), XML_FALSE) == XML_STATUS_OK)
        return;
    // A stored handler exception outranks the parse error that stopping the parser produced.
    if (m_thrown)
        std::rethrow_exception(m_thrown);
    // Stopped at the root's end on purpose: what follows it is not read.
    if (!m_rootEnded)
        throw DocxError("malformed main part");
}

void PartParser::finish() const
{
    if (!m_rootEnded)
        throw DocxError("main part ends early");
}

void PartParser::rootEnded()
{
    m_rootEnded = true;
    stop();
}

void XMLCALL PartParser::onStart(void* self, const XML_Char* name, const XML_Char** attributes)
{
    static_cast<PartParser*>(self)->guarded([&](PartParser& parser) { parser.startElement(name, attributes); });
}

void XMLCALL PartParser::onEnd(void* self, const XML_Char*)
{
    static_cast<PartParser*>(self)->guarded([](PartParser& parser) { parser.endElement(); });
}

void XMLCALL PartParser::onCharacters(void* self, const XML_Char* text, int length)
{
    static_cast<PartParser*>(self)->guarded([&](PartParser& parser) { parser.characters(Utf8(text, size_t(length))); });
}

// The parser may still call a handler or two after it was stopped.
template <typename Step> void PartParser::guarded(const Step& step)
{
    if (m_stopped)
        return;
    try {
        step(*this);
    } catch (...) {
        m_thrown = std::current_exception();
        stop();
    }
}

void PartParser::stop()
{
    m_stopped = true;
    // XML_FALSE makes the stop non-resumable; later feed calls return at once through m_stopped.
    XML_StopParser(m_parser, XML_FALSE);
}

}
