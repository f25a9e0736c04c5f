#pragma once

#include "docx/DocxNamespaces.h"

#include <QByteArray>

#include <expat.h>

#include <exception>

namespace docx {

// One XML part parsed by expat as it is inflated, its elements handed to the
// subclass. The handlers are C callbacks: nothing may be thrown through them,
// so a failure inside one is kept, the parser stopped, and the failure
// thrown again once the parser returns. Parts declared in a single-byte
// encoding expat does not know (windows-1252 and the like) are read through
// Qt's codec for it.
class PartParser {
public:
    PartParser();
    virtual ~PartParser();
    PartParser(const PartParser&) = delete;
    PartParser& operator=(const PartParser&) = delete;

    // The next bytes of the part. Throws DocxError for a malformed part or
    // whatever a handler threw.
    void feed(const QByteArray& chunk);
    // Throws DocxError unless the root element has ended.
    void finish() const;

protected:
    virtual void startElement(const char* qualifiedName, const char** attributes) = 0;
    virtual void endElement() = 0;
    virtual void characters(Utf8 text) = 0;

    // The subclass calls this as its root element ends: what follows it is
    // not read.
    void rootEnded();

private:
    static void XMLCALL onStart(void* self, const XML_Char* name, const XML_Char** attributes);
    static void XMLCALL onEnd(void* self, const XML_Char* name);
    static void XMLCALL onCharacters(void* self, const XML_Char* text, int length);
    template <typename Step> void guarded(const Step& step);
    void stop();

    const XML_Parser m_parser;
    bool m_rootEnded = false;
    bool m_stopped = false;
    std::exception_ptr m_thrown;
};

}
