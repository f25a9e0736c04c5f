#include "shell/ElidingLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace {
const QString ellipsis = QStringLiteral("\u2026");
}

ElidingLabel::ElidingLabel(QWidget* parent)
    : QLabel(parent)
{
    // Drawn as it stands: a deck named like markup is still just a name.
    setTextFormat(Qt::PlainText);
}

QRect ElidingLabel::textRect() const
{
    return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

void ElidingLabel::giveWayFirst()
{
    // In a box layout (the status bar's among them) an item that stretches
    // counts at its minimum, and gets more room only once every item beside
    // it that does not stretch has its size hint; this policy stops it
    // growing at its own size hint, the whole text.
    QSizePolicy policy(QSizePolicy::Maximum, sizePolicy().verticalPolicy());
    policy.setHorizontalStretch(1);
    setSizePolicy(policy);
}

void ElidingLabel::keepWholeFrom(const QString& marker)
{
    m_marker = marker;
    updateGeometry();
    update();
}

int ElidingLabel::keptFrom() const
{
    return m_marker.isEmpty() ? -1 : text().lastIndexOf(m_marker);
}

QString ElidingLabel::shownText() const
{
    const QFontMetrics metrics = fontMetrics();
    const int room = textRect().width();
    const QString whole = text();
    const int kept = keptFrom();
    if (kept >= 0 && metrics.horizontalAdvance(whole) > room) {
        const QString end = whole.mid(kept);
        // Measured apart, the two parts may differ from their join by a
        // pixel of kerning: the join is measured too.
        for (int headRoom = room - metrics.horizontalAdvance(end); headRoom >= metrics.horizontalAdvance(ellipsis);
             --headRoom) {
            const QString shown = metrics.elidedText(whole.left(kept), Qt::ElideRight, headRoom) + end;
            if (metrics.horizontalAdvance(shown) <= room)
                return shown;
        }
    }
    return metrics.elidedText(whole, Qt::ElideMiddle, room);
}

QSize ElidingLabel::minimumSizeHint() const
{
    const QSize whole = QLabel::minimumSizeHint();
    const int frame = width() - textRect().width();
    const int kept = keptFrom();
    // The part kept whole comes after the ellipsis, with a pixel for the
    // kerning where they join.
    const int least = kept >= 0 ? fontMetrics().horizontalAdvance(ellipsis + text().mid(kept)) + 1
                                : fontMetrics().horizontalAdvance(ellipsis);
    return {qMin(whole.width(), least + frame), whole.height()};
}

bool ElidingLabel::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QLabel::event(event);
    if (shownText() != text())
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
    else
        QToolTip::hideText();
    return true;
}

void ElidingLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, textRect(), int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
        isEnabled(), shownText(), foregroundRole());
}
