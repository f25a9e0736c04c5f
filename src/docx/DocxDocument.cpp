/*
 * Opens the package and walks its main part only on first need, then keeps both for every later
 * reader.
 */
#include "docx/DocxDocument.h"

#include "docx/DocxPackage.h"
#include "docx/DocxWalker.h"
#include "docx/OdtWalker.h"

namespace docx {

Document::Document(const QString& path, Markup markup)
    : m_path(path)
    , m_markup(markup)
{
}

Document::~Document() = default;

Package& Document::package()
{
    if (!m_package)
        m_package = std::make_unique<Package>(m_path);
    return *m_package;
}

const Body& Document::body()
{
    // A walk that throws leaves m_body empty, so the next call walks again.
    if (!m_body)
        m_body = m_markup == Markup::OpenDocument ? walkOdtBody(package()) : walkBody(package());
    return *m_body;
}

}
