#include "tabs/FittingDelegate.h"

#include "core/TextCut.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QTableView>

namespace {

// Texts up to this length are remembered: counts, empty picture paths.
constexpr int cachedLength = 32;

int digits(int number)
{
    int count = 1;
    while (number >= 10) {
        number /= 10;
        ++count;
    }
    return count;
}

}

FittingDelegate::FittingDelegate(QTableView* view)
    : QStyledItemDelegate(view)
    , m_view(view)
{
}

void FittingDelegate::beginFit()
{
    m_sizes.clear();
    m_linesHeights.clear();
    m_advances.reset();
    m_wrapCount.reset();
    m_fitFont.reset();
    m_cellWidths.clear();
    m_headerHeights.clear();
}

int FittingDelegate::measureRows(
    int first, int last, const QElapsedTimer& clock, qint64 deadline, std::vector<int>& heights)
{
    QHeaderView* header = m_view->verticalHeader();
    const QAbstractItemView* view = m_view; // where sizeHintForRow is public
    const std::vector<Column> columns = measuredColumns();
    const int grid = m_view->showGrid() ? 1 : 0;
    m_fittingRows = true;
    int row = first;
    for (; row < last && (row == first || clock.nsecsElapsed() < deadline); ++row) {
        // The header shows the row number; only its digit count changes its
        // height.
        const int key = digits(row + 1);
        auto known = m_headerHeights.constFind(key);
        if (known == m_headerHeights.constEnd())
            known = m_headerHeights.insert(key, header->sectionSizeHint(row));
        int hint = rowHint(row, columns);
        hint = hint < 0 ? view->sizeHintForRow(row) : hint + grid;
        // As QHeaderView::resizeSections(ResizeToContents) does for each row.
        heights.push_back(qBound(header->minimumSectionSize(), qMax(hint, *known), header->maximumSectionSize()));
    }
    m_fittingRows = false;
    return row;
}

std::vector<FittingDelegate::Column> FittingDelegate::measuredColumns() const
{
    // The standard row fit reads every column that is not hidden, unless
    // told to read fewer; it wraps texts only with word wrap on.
    const QHeaderView* header = m_view->horizontalHeader();
    const int precision = m_view->verticalHeader()->resizeContentsPrecision();
    std::vector<Column> columns;
    for (int column = 0; column < header->count(); ++column) {
        if (!header->isSectionHidden(column))
            columns.push_back(Column{column, header->sectionSize(column)});
    }
    if (!m_view->wordWrap() || (precision >= 0 && precision < int(columns.size())))
        columns.clear();
    return columns;
}

int FittingDelegate::rowHint(int row, const std::vector<Column>& columns) const
{
    if (columns.empty())
        return -1;
    int hint = 0;
    for (const Column& column : columns) {
        const int height = cellHeight(m_view->model()->index(row, column.index), column.width);
        if (height < 0)
            return -1;
        hint = qMax(hint, height);
    }
    return hint;
}

// The view gives a cell's options a width of its own (the column's, less
// the grid line), learnt from the cells it measured.
void FittingDelegate::noteCellWidth(int column, const QRect& rect) const
{
    if (column >= int(m_cellWidths.size()))
        m_cellWidths.resize(size_t(column) + 1);
    m_cellWidths[size_t(column)] = {m_view->columnWidth(column), rect.isValid() ? rect.width() : -1};
}

int FittingDelegate::cellHeight(const QModelIndex& index, int columnWidth) const
{
    const size_t column = size_t(index.column());
    if (column >= m_cellWidths.size() || m_cellWidths[column].first != columnWidth)
        return -1;
    const int width = m_cellWidths[column].second;
    if (width <= 0 || !m_fitFont || m_view->isPersistentEditorOpen(index))
        return -1;
    const QVariant value = index.data(Qt::DisplayRole);
    if (value.isValid() && value.userType() != QMetaType::QString)
        return -1;
    QString text = value.toString();
    if (text.size() > measuredLength)
        return -1;
    // The lines are counted in the text as it is; the sizes learnt are of
    // display texts, whose line breaks are line separators.
    const bool shown = value.isValid() && !value.isNull();
    if (const int lines = shown ? lineCount(text, width) : 0) {
        const auto known = m_linesHeights.constFind(lines);
        return known == m_linesHeights.constEnd() ? -1 : *known;
    }
    if (text.size() > cachedLength)
        return -1;
    if (shown)
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const auto known = m_sizes.constFind(sizeKey(text, shown, width));
    return known == m_sizes.constEnd() ? -1 : known->height();
}

void FittingDelegate::setHeights(int first, const std::vector<int>& heights)
{
    // Without updates a section resize is only recorded; the view is
    // repainted once, afterwards.
    QHeaderView* header = m_view->verticalHeader();
    const bool updates = header->updatesEnabled();
    header->setUpdatesEnabled(false);
    for (int i = 0; i < int(heights.size()); ++i)
        header->resizeSection(first + i, heights[size_t(i)]);
    header->setUpdatesEnabled(updates);
}

int FittingDelegate::fitRows(int first, int last, const QElapsedTimer& clock, qint64 deadline)
{
    // Every hint is taken before any row changes height, as the standard fit
    // does: a changed height makes the next look at a row's position walk
    // all rows again.
    std::vector<int> heights;
    const int row = measureRows(first, last, clock, deadline, heights);
    setHeights(first, heights);
    return row;
}

QWidget* FittingDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (m_beforeEditing)
        m_beforeEditing(index.row());
    return QStyledItemDelegate::createEditor(parent, option, index);
}

QSize FittingDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    m_measuring = true;
    m_cut = false;
    initStyleOption(&opt, index);
    m_measuring = false;
    if (m_fittingRows)
        noteCellWidth(index.column(), opt.rect);
    if (const int lines = m_fittingRows ? countedLines(opt) : 0) {
        auto known = m_linesHeights.constFind(lines);
        if (known == m_linesHeights.constEnd()) {
            QStyleOptionViewItem sample = opt;
            sample.text
                = (QString(QChar::LineSeparator) + QLatin1Char('0')).repeated(lines - 1).prepend(QLatin1Char('0'));
            known = m_linesHeights.insert(lines, measure(sample).height());
        }
        // A row fit reads only the height.
        return QSize(0, *known);
    }
    // Short texts recur, and so does a long text memo references share;
    // other texts rarely do, and would only fill the cache.
    if (!m_cut && opt.text.size() > cachedLength)
        return measure(opt);
    const bool shown = opt.features & QStyleOptionViewItem::HasDisplay;
    const SizeKey key = sizeKey(measuredPart(opt.text), shown, opt.rect.isValid() ? opt.rect.width() : -1);
    auto known = m_sizes.constFind(key);
    if (known == m_sizes.constEnd())
        known = m_sizes.insert(key, measure(opt));
    return *known;
}

QString FittingDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    if (value.userType() != QMetaType::QString)
        return QStyledItemDelegate::displayText(value, locale);
    const QString text = value.toString();
    const QString part = measuredPart(text);
    if (part.size() == text.size())
        return QStyledItemDelegate::displayText(value, locale);
    m_cut = m_measuring;
    return QStyledItemDelegate::displayText(m_measuring ? part : part + QChar(0x2026), locale);
}

int FittingDelegate::countedLines(const QStyleOptionViewItem& option) const
{
    constexpr QStyleOptionViewItem::ViewItemFeatures textOnly = QStyleOptionViewItem::HasDisplay;
    constexpr QStyleOptionViewItem::ViewItemFeatures others
        = QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator;
    if (!(option.features & textOnly) || (option.features & others) || !option.rect.isValid()
        || !(option.features & QStyleOptionViewItem::WrapText))
        return 0;
    if (!m_fitFont) {
        m_fitFont = option.font;
        // The style wraps a cell's text this far inside the cell.
        const QWidget* widget = option.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        m_textMargins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, widget) + 1);
    } else if (option.font != *m_fitFont) {
        return 0;
    }
    return lineCount(option.text, option.rect.width());
}

int FittingDelegate::lineCount(const QString& text, int width) const
{
    if (text.isEmpty() || text.size() > measuredLength)
        return 0;
    if (const int lines = unwrappedLines(text, width))
        return lines;
    if (!m_wrapCount)
        m_wrapCount.emplace(*m_fitFont);
    return m_wrapCount->lines(text, width - m_textMargins);
}

int FittingDelegate::unwrappedLines(const QString& text, int width) const
{
    if (!m_advances) {
        // Latin-1 letters, digits and signs the font itself holds; controls,
        // other line breaks and the soft hyphen take a layout.
        const QFontMetricsF metrics(*m_fitFont);
        m_advances.emplace();
        for (int code = 0; code < 256; ++code) {
            const QChar character(code);
            const bool plain = (code >= 0x20 && code < 0x7f) || (code >= 0xa0 && code != 0xad);
            (*m_advances)[size_t(code)]
                = plain && metrics.inFont(character) ? metrics.horizontalAdvance(character) : -1;
        }
    }
    // The glyphs' own advances, with room to spare for kerning and for the
    // style's margins: a line this far inside its cell is one line.
    const qreal room = (width - 16) / 1.1;
    int lines = 1;
    qreal used = 0;
    for (const QChar character : text) {
        // A line break, as the text or its display text has it.
        if (WrapCount::endsLine(character)) {
            if (used == 0)
                return 0;
            ++lines;
            used = 0;
            continue;
        }
        if (character.unicode() > 0xff)
            return 0;
        const qreal advance = (*m_advances)[character.unicode()];
        if (advance < 0)
            return 0;
        used += advance;
        if (used > room)
            return 0;
    }
    return used == 0 ? 0 : lines;
}

QString FittingDelegate::measuredPart(const QString& text)
{
    // No more characters than UTF-16 units: a short text is whole at once.
    if (text.size() <= measuredLength)
        return text;
    return TextCut::first(text, measuredLength);
}

QSize FittingDelegate::measure(QStyleOptionViewItem option) const
{
    option.text = measuredPart(option.text);
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    return style->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), widget);
}
