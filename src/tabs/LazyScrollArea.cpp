#include "tabs/LazyScrollArea.h"

#include <QCoreApplication>
#include <QEvent>

QSize LazyScrollArea::sizeHint() const
{
    if (isVisible())
        return QScrollArea::sizeHint();
    m_fitLater = true;
    return QAbstractScrollArea::sizeHint();
}

bool LazyScrollArea::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::LayoutRequest:
        if (!isVisible()) {
            m_fitLater = true;
            // What the standard scroll area does besides fitting its widget.
            return QAbstractScrollArea::event(event);
        }
        break;
    case QEvent::Show:
        if (m_fitLater) {
            m_fitLater = false;
            // Sent, not posted: the fit is done before the first paint.
            QEvent request(QEvent::LayoutRequest);
            QCoreApplication::sendEvent(this, &request);
            updateGeometry();
        }
        break;
    default: break;
    }
    return QScrollArea::event(event);
}
