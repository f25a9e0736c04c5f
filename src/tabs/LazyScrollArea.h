#pragma once

#include <QScrollArea>

// A scroll area that measures and fits its widget only while it is on show.
// The standard one fits it again at every style change and layout request,
// and measures it for its own size hint, hidden or not: a long rich text in a
// panel behind another tab was laid out many times over while the window was
// built, before its first paint. While hidden, its size hint is that of an
// empty area, which no layout shows; once shown, it fits the widget and asks
// the layouts to measure it again, before its first paint.
class LazyScrollArea : public QScrollArea {
    Q_OBJECT

public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;

private:
    mutable bool m_fitLater = false;
};
