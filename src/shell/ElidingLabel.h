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

    // In a row of labels, this one gives way first: it takes room beyond its
    // ellipsis only once the others beside it have all they ask for.
    void giveWayFirst();
    // The text from the last `marker` on is never shortened (while there is
    // room for it); what comes before it gives way, at its end.
    void keepWholeFrom(const QString& marker);

    // The text as it is drawn at the label's present width.
    QString shownText() const;

    // Down to the ellipsis alone (and the part kept whole), so a narrow
    // window shortens the text instead of clipping it mid-word.
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect() const;
    // Where the part kept whole begins; -1 when there is none.
    int keptFrom() const;

    QString m_marker;
};
