#include "docx/DocxNamespaces.h"

namespace docx {

namespace {

struct KnownNamespace {
    QLatin1String uri;
    Ns ns;
};

const KnownNamespace knownNamespaces[] = {
    {QLatin1String("http://schemas.openxmlformats.org/wordprocessingml/2006/main"), Ns::Word},
    {QLatin1String("http://purl.oclc.org/ooxml/wordprocessingml/main"), Ns::Word},
    {QLatin1String("http://schemas.openxmlformats.org/officeDocument/2006/relationships"), Ns::Relationships},
    {QLatin1String("http://purl.oclc.org/ooxml/officeDocument/relationships"), Ns::Relationships},
    {QLatin1String("http://schemas.openxmlformats.org/drawingml/2006/main"), Ns::Drawing},
    {QLatin1String("http://purl.oclc.org/ooxml/drawingml/main"), Ns::Drawing},
    {QLatin1String("http://schemas.openxmlformats.org/drawingml/2006/picture"), Ns::Picture},
    {QLatin1String("http://purl.oclc.org/ooxml/drawingml/picture"), Ns::Picture},
    {QLatin1String("urn:schemas-microsoft-com:vml"), Ns::Vml},
    {QLatin1String("http://schemas.openxmlformats.org/markup-compatibility/2006"), Ns::Compatibility},
    // Shapes, groups and canvases that may hold DrawingML pictures, and the
    // 2010 additions to text: branches requiring only these are read.
    {QLatin1String("http://schemas.microsoft.com/office/word/2010/wordprocessingShape"), Ns::Extension},
    {QLatin1String("http://schemas.microsoft.com/office/word/2010/wordprocessingGroup"), Ns::Extension},
    {QLatin1String("http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas"), Ns::Extension},
    {QLatin1String("http://schemas.microsoft.com/office/word/2010/wordml"), Ns::Extension},
    {QLatin1String("http://schemas.microsoft.com/office/drawing/2010/main"), Ns::Extension},
};

Ns classify(const QStringRef& uri)
{
    for (const KnownNamespace& known : knownNamespaces) {
        if (uri == known.uri)
            return known.ns;
    }
    return Ns::Other;
}

}

void NamespaceScope::enter(const QXmlStreamAttributes& attributes)
{
    for (const QXmlStreamAttribute& attribute : attributes) {
        const QStringView name(attribute.qualifiedName());
        // Nearly every attribute is something else: the first letter settles it.
        if (name.isEmpty() || name.front() != QLatin1Char('x'))
            continue;
        const QualifiedName parts = splitName(name);
        if (parts.prefix.isEmpty() && isAscii(parts.local, "xmlns"))
            m_declarations.append({QString(), classify(attribute.value())});
        else if (isAscii(parts.prefix, "xmlns"))
            m_declarations.append({parts.local.toString(), classify(attribute.value())});
        else
            continue;
        m_lastValid = false;
    }
}

void NamespaceScope::leave(int mark)
{
    if (mark == m_declarations.size())
        return;
    m_declarations.resize(mark);
    m_lastValid = false;
}

Ns NamespaceScope::of(QStringView prefix) const
{
    // Most elements share the prefix of the one before, so one remembered
    // answer saves most searches.
    if (m_lastValid && sameText(prefix, m_lastFound.prefix))
        return m_lastFound.ns;
    for (int i = m_declarations.size() - 1; i >= 0; --i) {
        if (sameText(prefix, m_declarations.at(i).prefix)) {
            m_lastFound = m_declarations.at(i);
            m_lastValid = true;
            return m_lastFound.ns;
        }
    }
    return Ns::Other;
}

}
