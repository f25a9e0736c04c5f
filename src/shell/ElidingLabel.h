#pragma once

#include <QLabel>

// A one-line label that never cuts its text without saying so. Given less
// room than its text needs, it shows the text shortened in the middle with
// "…" (both ends of a status line carry what matters most) and offers the
// whole text as its tool tip. text() always holds the whole text.
class ElidingLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidingLabel(QWidget* parent = nullptr);

    // The text as it is drawn at the label's present width.
    QString shownText() const;

    // Down to the ellipsis alone, so a narrow window shortens the text
    // instead of clipping it mid-word.
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect() const;
};
