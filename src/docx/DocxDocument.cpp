#include "docx/DocxDocument.h"

#include "docx/DocxPackage.h"
#include "docx/DocxWalker.h"

namespace docx {

Document::Document(const QString& path)
    : m_path(path)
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
    if (!m_body)
        m_body = walkBody(package());
    return *m_body;
}

}
