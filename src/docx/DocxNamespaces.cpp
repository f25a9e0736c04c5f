/*
 * Maps namespace URIs to the Ns values the walks tell apart, and keeps the prefix declarations in
 * scope as a stack. The stack grows as elements start and is cut back to a mark as they end.
 * enter() pushes each xmlns or xmlns:prefix attribute, classified by a linear search of a fixed
 * table. of() resolves a prefix from the innermost declaration outward, so an inner redeclaration
 * hides an outer one, and attribute() uses of() to match by namespace and local name. leave()
 * truncates to the size it is given, so it needs the mark() taken before that element's enter().
 */
#include "docx/DocxNamespaces.h"

namespace docx {

namespace {

struct KnownNamespace {
    Utf8 uri;
    Ns ns;
};

// Several URIs may map to one Ns, such as the transitional and strict forms of WordprocessingML; a
// URI not listed classifies as Other.
const KnownNamespace knownNamespaces[] = {
    {"http://schemas.openxmlformats.org/wordprocessingml/2006/main", Ns::Word},
    {"http://purl.oclc.org/ooxml/wordprocessingml/main", Ns::Word},
    {"http://schemas.openxmlformats.org/officeDocument/2006/relationships", Ns::Relationships},
    {"http://purl.oclc.org/ooxml/officeDocument/relationships", Ns::Relationships},
    {"http://schemas.openxmlformats.org/drawingml/2006/main", Ns::Drawing},
    {"http://purl.oclc.org/ooxml/drawingml/main", Ns::Drawing},
    {"http://schemas.openxmlformats.org/drawingml/2006/picture", Ns::Picture},
    {"http://purl.oclc.org/ooxml/drawingml/picture", Ns::Picture},
    {"urn:schemas-microsoft-com:vml", Ns::Vml},
    {"http://schemas.openxmlformats.org/markup-compatibility/2006", Ns::Compatibility},
    // Shapes, groups and canvases that may hold DrawingML pictures, and the
    // 2010 additions to text: branches requiring only these are read.
    {"http://schemas.microsoft.com/office/word/2010/wordprocessingShape", Ns::Extension},
    {"http://schemas.microsoft.com/office/word/2010/wordprocessingGroup", Ns::Extension},
    {"http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas", Ns::Extension},
    {"http://schemas.microsoft.com/office/word/2010/wordml", Ns::Extension},
    {"http://schemas.microsoft.com/office/drawing/2010/main", Ns::Extension},
    {"urn:oasis:names:tc:opendocument:xmlns:office:1.0", Ns::Office},
    {"urn:oasis:names:tc:opendocument:xmlns:text:1.0", Ns::Text},
    {"urn:oasis:names:tc:opendocument:xmlns:table:1.0", Ns::Table},
    {"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0", Ns::Draw},
    {"http://www.w3.org/1999/xlink", Ns::XLink},
};

// An exact, case-sensitive comparison; the first matching row wins.
Ns classify(Utf8 uri)
{
    for (const KnownNamespace& known : knownNamespaces) {
        if (uri == known.uri)
            return known.ns;
    }
    return Ns::Other;
}

}

void NamespaceScope::enter(const char* const* attributes)
{
    // The attributes come as name/value pairs ended by a null name, so the walk steps by two.
    for (const char* const* attribute = attributes; *attribute; attribute += 2) {
        // Nearly every attribute is something else: the first letter settles it.
        if (**attribute != 'x')
            continue;
        // An unprefixed "xmlns" declares the default namespace under the empty prefix, and
        // "xmlns:w" declares "w". Any other name starting with 'x', such as "xml:space", falls
        // through to continue and leaves the cache alone.
        const QualifiedName parts = splitName(*attribute);
        if (parts.prefix.empty() && parts.local == "xmlns")
            m_declarations.push_back({std::string(), classify(attribute[1])});
        else if (parts.prefix == "xmlns")
            m_declarations.push_back({std::string(parts.local), classify(attribute[1])});
        else
            continue;
        // A new declaration may hide the one the cache points at, so the cache is dropped.
        m_lastFound = -1;
    }
}

void NamespaceScope::leave(int mark)
{
    // With no declarations added since the mark, nothing is removed and the cache stays valid.
    if (mark == int(m_declarations.size()))
        return;
    m_declarations.resize(size_t(mark));
    // The truncation may remove the cached index, so the cache is dropped.
    m_lastFound = -1;
}

Ns NamespaceScope::of(Utf8 prefix) const
{
    // Most elements share the prefix of the one before, so one remembered
    // answer saves most searches.
    if (m_lastFound >= 0 && prefix == m_declarations[size_t(m_lastFound)].prefix)
        return m_declarations[size_t(m_lastFound)].ns;
    // The search runs from the innermost declaration: with "w" bound to Word outside and to an
    // unknown URI inside, "w" resolves to Other.
    for (int i = int(m_declarations.size()) - 1; i >= 0; --i) {
        if (prefix == m_declarations[size_t(i)].prefix) {
            m_lastFound = i;
            return m_declarations[size_t(i)].ns;
        }
    }
    // An undeclared prefix is Other.
    return Ns::Other;
}

Utf8 NamespaceScope::attribute(const char* const* attributes, Ns ns, Utf8 name) const
{
    for (const char* const* attribute = attributes; *attribute; attribute += 2) {
        // An attribute without a prefix is resolved through the default declaration in scope, if
        // any; the first matching attribute is returned.
        const QualifiedName qualifiedName = splitName(*attribute);
        if (qualifiedName.local == name && of(qualifiedName.prefix) == ns)
            return attribute[1];
    }
    return Utf8();
}

}
