#pragma once

#include <QHash>
#include <QPair>
#include <QStyledItemDelegate>

#include <optional>

class QTableView;

// The standard item delegate of a table whose cells hold plain texts. Fitting
// the rows of a large table measures every cell; while it does, this delegate
// measures each distinct text once per available width and gives the same
// size hint for every other cell with that text, so what the user sees is the
// standard fit, only sooner.
class FittingDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit FittingDelegate(QTableView* view);

    // QTableView::resizeRowsToContents, with each distinct text measured once.
    void resizeRowsToContents();

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QTableView* m_view;
    // Text and available width (-1: unbounded) to size hint; only during a fit.
    mutable std::optional<QHash<QPair<QString, int>, QSize>> m_sizes;
};
