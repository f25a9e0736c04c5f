#pragma once

#include <QFont>
#include <QString>
#include <QTextDocument>

class QPainter;
class QPaintDevice;

namespace Print {

// A card's text laid out at a given width, exactly as written: nothing in it
// is read as markup, line breaks break lines, and a line too long for the
// width wraps between words, or anywhere in a word longer than the width.
// It stays text in the PDF, in a font that has its script.
class TextBox {
public:
    TextBox(const QString& text, qreal pointSize, qreal width, Qt::Alignment alignment, QPaintDevice* device);

    qreal height() const;
    qreal pointSize() const { return m_document.defaultFont().pointSizeF(); }
    void setPointSize(qreal pointSize);
    void setBold(bool bold);

    // Shrinks the text point by point, down to `minimum`, until it is no
    // higher than `room`; false when even the smallest size is too high.
    bool shrinkToFit(qreal room, qreal minimum);

    // Draws it with its top left corner at `topLeft`, cut at `room` high.
    void draw(QPainter& painter, const QPointF& topLeft, qreal room);

    // The font every printed text starts from.
    static QFont baseFont(qreal pointSize);

private:
    QTextDocument m_document;
};

}
