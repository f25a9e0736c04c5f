#include "study/FittingDelegate.h"

#include <QTableView>

FittingDelegate::FittingDelegate(QTableView* view)
    : QStyledItemDelegate(view)
    , m_view(view)
{
}

void FittingDelegate::resizeRowsToContents()
{
    m_sizes.emplace();
    m_view->resizeRowsToContents();
    m_sizes.reset();
}

QSize FittingDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!m_sizes)
        return QStyledItemDelegate::sizeHint(option, index);
    // Within one fit every cell is measured with the same font and features;
    // only the text and the width it may wrap at differ.
    const QPair<QString, int> key(index.data(Qt::DisplayRole).toString(),
                                  option.rect.isValid() ? option.rect.width() : -1);
    auto known = m_sizes->constFind(key);
    if (known == m_sizes->constEnd())
        known = m_sizes->insert(key, QStyledItemDelegate::sizeHint(option, index));
    return *known;
}
