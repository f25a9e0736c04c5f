#pragma once

#include "tabs/WrapCount.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPair>
#include <QStyledItemDelegate>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QTableView;

// The standard item delegate of a table whose cells hold plain texts, with a
// row fit that gives what QTableView::resizeRowsToContents gives, only sooner:
// - a cell whose text is lines of characters the font itself holds, each
//   well short of its column's width, cannot wrap, so it gets the height of
//   as many such lines without a layout of its own;
// - a text of Latin-1 characters, and of one Latin, Greek or Cyrillic block
//   beyond, that wraps gets the height of the lines WrapCount finds it
//   takes, where it is certain of them;
// - a short text that recurs is measured once per width;
// - once the first cells have taught it the font, the line heights, the
//   recurring texts and each column's cell options, a row is measured
//   straight from its cells' texts, as the standard fit would measure them,
//   without the view's per-row options: a text none of the above covers is
//   laid out alone, in its column's options;
// - the row-number header is measured once per number of digits.
// A text longer than measuredLength characters is measured, for rows and
// columns alike, by its first measuredLength characters, and shown by them
// and an ellipsis, so that one huge text cannot hold up the window for
// minutes; shorter texts are measured and shown whole, as the standard
// delegate does. The item keeps the whole text.
class FittingDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int measuredLength = 4096;

    explicit FittingDelegate(QTableView* view);

    // Forgets what earlier measurements learnt; call it whenever the font
    // changes.
    void beginFit();
    // Measures rows from `first` on as the standard fit of all rows would,
    // up to `last` or until `deadline` (a QElapsedTimer's nanoseconds) has
    // passed, appending their heights to `heights`; returns the row after the
    // last one measured.
    int measureRows(int first, int last, const QElapsedTimer& clock, qint64 deadline, std::vector<int>& heights);
    // Gives rows from `first` on the heights measured.
    void setHeights(int first, const std::vector<int>& heights);
    // Both at once.
    int fitRows(int first, int last, const QElapsedTimer& clock, qint64 deadline);

    // Runs just before an editor opens on a row, so that the row can be
    // given its texts first: the editor starts from what the cell holds.
    void setBeforeEditing(std::function<void(int row)> beforeEditing) { m_beforeEditing = std::move(beforeEditing); }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The standard display text, but of a text longer than measuredLength
    // only the measured part (and, when painted, an ellipsis after it): a
    // cell shows far fewer characters, and the whole text would be scanned
    // and laid out at every paint.
    QString displayText(const QVariant& value, const QLocale& locale) const override;

private:
    struct Column {
        int index;
        int width;
    };
    // The columns the standard row fit reads, with their widths; none when
    // rows are to be fitted the standard way only.
    std::vector<Column> measuredColumns() const;
    // A row's height from what earlier cells taught, without the view's
    // per-row options: -1 when a cell of it needs them (an open editor, a
    // column not yet measured, a cell with no text).
    int rowHint(int row, const std::vector<Column>& columns) const;
    void noteCell(int column, const QStyleOptionViewItem& option) const;
    int cellHeight(const QModelIndex& index, int columnWidth) const;
    std::optional<QStyleOptionViewItem> cellOption(size_t column, int width) const;
    int linesHeight(int lines, const QStyleOptionViewItem& option) const;
    // How many lines a cell's text takes, found without laying it out: 0
    // when that takes a layout. The check for lines that cannot wrap comes
    // first: it needs none of the samples WrapCount lays out, so a table
    // whose texts all fit never pays for them.
    int countedLines(const QStyleOptionViewItem& option) const;
    int lineCount(const QString& text, int width) const;
    // How many lines the text has when each is of characters the font
    // itself holds and so far inside the cell's width that it cannot wrap;
    // 0 when any is not, or is empty.
    int unwrappedLines(const QString& text, int width) const;
    // The text itself, or the first measuredLength characters (code points,
    // so an emoji counts as one) of a longer one.
    static QString measuredPart(const QString& text);
    QSize measure(QStyleOptionViewItem option) const;

    QTableView* m_view;
    std::function<void(int row)> m_beforeEditing;
    bool m_fittingRows = false;
    // While a size hint takes the display text, and whether it was cut.
    mutable bool m_measuring = false;
    mutable bool m_cut = false;
    // For one font: short and very long texts (by their measured part) and
    // the width they may wrap at (-1: unbounded) to their size hint, the
    // height per number of lines, the advance of each Latin, Greek and
    // Cyrillic character the font holds (-1 when not), and the header's
    // height per number of digits. Texts are told apart from cells without
    // one by the width's lowest bit.
    using SizeKey = QPair<QString, int>;
    static SizeKey sizeKey(const QString& text, bool shown, int width) { return {text, width * 2 + (shown ? 1 : 0)}; }
    QSize remember(const SizeKey& key, const QSize& size) const;
    mutable QHash<SizeKey, QSize> m_sizes;
    mutable QHash<int, int> m_linesHeights;
    mutable std::optional<std::array<qreal, 0x530>> m_advances;
    mutable std::array<std::optional<WrapCount>, WrapCount::alphabets> m_wrapCounts;
    // The font of the fit's cells, and the room the style leaves beside a
    // cell's text, as the first cell measured gave them.
    mutable std::optional<QFont> m_fitFont;
    mutable int m_textMargins = 0;
    // Per column, its width and the width of its cells' options when the
    // view last measured one (-1: an empty rectangle).
    mutable std::vector<std::pair<int, int>> m_cellWidths;
    // Per column, the options of a shown text the view measured.
    mutable std::vector<std::optional<QStyleOptionViewItem>> m_cellOptions;
    QHash<int, int> m_headerHeights;
};
