#include "print/TextBox.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextOption>

namespace Print {

QFont TextBox::baseFont(qreal pointSize)
{
    // DejaVu Sans covers Latin, Greek, Cyrillic and Arabic; for scripts it
    // lacks, such as CJK, the font database falls back to an installed font
    // that has them.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    return font;
}

TextBox::TextBox(const QString& text, qreal pointSize, qreal width, Qt::Alignment alignment, QPaintDevice* device)
{
    m_document.documentLayout()->setPaintDevice(device);
    m_document.setDocumentMargin(0);
    m_document.setDefaultFont(baseFont(pointSize));
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_document.setDefaultTextOption(option);
    // A Windows line end is one break, not a break and a stray character.
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_document.setPlainText(plain);
    m_document.setTextWidth(width);
}

qreal TextBox::height() const
{
    return m_document.size().height();
}

void TextBox::setPointSize(qreal pointSize)
{
    QFont font = m_document.defaultFont();
    font.setPointSizeF(pointSize);
    m_document.setDefaultFont(font);
}

void TextBox::setBold(bool bold)
{
    QFont font = m_document.defaultFont();
    font.setBold(bold);
    m_document.setDefaultFont(font);
}

bool TextBox::shrinkToFit(qreal room, qreal minimum)
{
    while (height() > room && pointSize() - 1 >= minimum)
        setPointSize(pointSize() - 1);
    return height() <= room;
}

void TextBox::draw(QPainter& painter, const QPointF& topLeft, qreal room)
{
    painter.save();
    painter.translate(topLeft);
    m_document.drawContents(&painter, QRectF(0, 0, m_document.textWidth(), room));
    painter.restore();
}

}
