#include "tabs/AfterFirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Belongs to the widget it watches, and goes once the work is on its way.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* widget, std::function<void()> work)
        : QObject(widget)
        , m_work(std::move(work))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            // After the paint, not within it: the rest of the window is
            // still to be painted in the same pass.
            QTimer::singleShot(0, watched, std::move(m_work));
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_work;
};

// A widget just put into a window on show is shown at the event loop's next
// turn: the window is what tells whether a paint is coming.
bool onShow(const QWidget* widget)
{
    const QWidget* top = widget->window();
    const QWindow* window = top->windowHandle();
    return top != widget && top->isVisible() && window && window->isExposed();
}

}

void afterFirstPaint(QWidget* widget, std::function<void()> work)
{
    if (onShow(widget))
        new PaintWatch(widget, std::move(work));
    else
        QTimer::singleShot(0, widget, std::move(work));
}
