#include "print/PdfSheet.h"

#include <QPageSize>

namespace Print {

PdfSheet::PdfSheet(const QString& outFile, Paper paper)
    : m_file(outFile)
    , m_paper(paper)
{
}

PdfSheet::~PdfSheet()
{
    if (m_painter.isActive())
        m_painter.end();
}

Result<void> PdfSheet::begin(const QString& title)
{
    if (!m_file.open(QIODevice::WriteOnly))
        return Failure(m_file.errorString(), m_file.fileName());
    m_writer = std::make_unique<QPdfWriter>(&m_file);
    m_writer->setTitle(title);
    m_writer->setCreator(QStringLiteral("Quillory"));
    m_writer->setResolution(dotsPerInch);
    m_writer->setPageSize(QPageSize(m_paper == Paper::A4 ? QPageSize::A4 : QPageSize::Letter));
    // The layouts keep their own margins; the page is theirs edge to edge.
    m_writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    if (!m_painter.begin(m_writer.get()))
        return Failure(QStringLiteral("cannot be drawn"), m_file.fileName());
    m_width = m_writer->width();
    m_height = m_writer->height();
    return {};
}

void PdfSheet::newPage()
{
    m_writer->newPage();
}

Result<void> PdfSheet::finish()
{
    m_painter.end();
    m_writer.reset();
    // QSaveFile keeps the first write error it met and then refuses to commit.
    if (!m_file.commit())
        return Failure(m_file.errorString(), m_file.fileName());
    return {};
}

}
