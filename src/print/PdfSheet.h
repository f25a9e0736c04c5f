#pragma once

#include "core/Result.h"
#include "print/PrintOptions.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <memory>

namespace Print {

// A PDF being drawn, page by page, into a file that takes the place of OUT
// only once it is complete: a run that fails leaves no half-written PDF.
// Lengths are in device units; pt() converts from points.
class PdfSheet {
public:
    PdfSheet(const QString& outFile, Paper paper);
    ~PdfSheet();
    PdfSheet(const PdfSheet&) = delete;
    PdfSheet& operator=(const PdfSheet&) = delete;

    Result<void> begin(const QString& title);
    Result<void> finish();

    QPainter& painter() { return m_painter; }
    QPaintDevice* device() { return m_writer.get(); }
    qreal pt(qreal points) const { return points * unitsPerPoint; }
    qreal pageWidth() const { return m_width; }
    qreal pageHeight() const { return m_height; }
    // The same on all four sides, so a page's back mirrors its front.
    qreal margin() const { return pt(36); }

    void newPage();

private:
    static constexpr int dotsPerInch = 720;
    static constexpr qreal unitsPerPoint = dotsPerInch / 72.0;

    QSaveFile m_file;
    Paper m_paper;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
    qreal m_width = 0;
    qreal m_height = 0;
};

}
