#include "tabs/FittingDelegate.h"

#include "core/TextCut.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QRawFont>
#include <QTableView>

namespace {

// Texts up to this length are remembered: counts, empty picture paths.
constexpr int cachedLength = 32;
// Short texts that recur are few; short texts that do not would fill the
// cache card by card.
constexpr int mostSizes = 4096;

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
    for (std::optional<WrapCount>& count : m_wrapCounts)
        count.reset();
    m_fitFont.reset();
    m_cellWidths.clear();
    m_cellOptions.clear();
    m_headerHeights.clear();
}

int FittingDelegate::measureRows(
    int first, int last, const QElapsedTimer& clock, qint64 deadline, std::vector<int>& heights)
{
    QHeaderView* header = m_view->verticalHeader();
    const QAbstractItemView* view = m_view; // where sizeHintForRow is public
    const std::vector<Column> columns = measuredColumns();
    const int grid = m_view->showGrid() ? 1 : 0;
    // Asked once: the style answers them anew at every call.
    const int least = header->minimumSectionSize();
    const int most = header->maximumSectionSize();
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
        heights.push_back(qBound(least, qMax(hint, *known), most));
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
// the grid line), learnt from the cells it measured; the first shown text's
// options stand for the column's.
void FittingDelegate::noteCell(int column, const QStyleOptionViewItem& option) const
{
    if (column >= int(m_cellWidths.size())) {
        m_cellWidths.resize(size_t(column) + 1);
        m_cellOptions.resize(size_t(column) + 1);
    }
    const QRect& rect = option.rect;
    m_cellWidths[size_t(column)] = {m_view->columnWidth(column), rect.isValid() ? rect.width() : -1};
    if (!m_cellOptions[size_t(column)] && (option.features & QStyleOptionViewItem::HasDisplay))
        m_cellOptions[size_t(column)] = option;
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
        if (known != m_linesHeights.constEnd())
            return *known;
        const std::optional<QStyleOptionViewItem> option = cellOption(column, width);
        return option ? linesHeight(lines, *option) : -1;
    }
    if (text.size() <= cachedLength) {
        const auto known = m_sizes.constFind(
            sizeKey(shown ? QString(text).replace(QLatin1Char('\n'), QChar::LineSeparator) : text, shown, width));
        if (known != m_sizes.constEnd())
            return known->height();
    }
    std::optional<QStyleOptionViewItem> option = shown ? cellOption(column, width) : std::nullopt;
    if (!option)
        return -1;
    // Laid out as the view's own measure of the cell would lay it out.
    option->text = displayText(value, option->locale);
    const QSize size = measure(*option);
    if (option->text.size() <= cachedLength)
        remember(sizeKey(option->text, true, width), size);
    return size.height();
}

// Only the text and the width differ from cell to cell of a column.
std::optional<QStyleOptionViewItem> FittingDelegate::cellOption(size_t column, int width) const
{
    if (column >= m_cellOptions.size() || !m_cellOptions[column])
        return std::nullopt;
    QStyleOptionViewItem option = *m_cellOptions[column];
    option.rect.setWidth(width);
    return option;
}

// Every text of `lines` lines that cannot wrap is as high as any other.
int FittingDelegate::linesHeight(int lines, const QStyleOptionViewItem& option) const
{
    auto known = m_linesHeights.constFind(lines);
    if (known == m_linesHeights.constEnd()) {
        QStyleOptionViewItem sample = option;
        sample.text = (QString(QChar::LineSeparator) + QLatin1Char('0')).repeated(lines - 1).prepend(QLatin1Char('0'));
        known = m_linesHeights.insert(lines, measure(sample).height());
    }
    return *known;
}

QSize FittingDelegate::remember(const SizeKey& key, const QSize& size) const
{
    if (m_sizes.size() >= mostSizes)
        m_sizes.clear();
    m_sizes.insert(key, size);
    return size;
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
        noteCell(index.column(), opt);
    // A row fit reads only the height.
    if (const int lines = m_fittingRows ? countedLines(opt) : 0)
        return QSize(0, linesHeight(lines, opt));
    // Short texts recur, and so does a long text memo references share;
    // other texts rarely do, and would only fill the cache.
    if (!m_cut && opt.text.size() > cachedLength)
        return measure(opt);
    const bool shown = opt.features & QStyleOptionViewItem::HasDisplay;
    const SizeKey key = sizeKey(measuredPart(opt.text), shown, opt.rect.isValid() ? opt.rect.width() : -1);
    const auto known = m_sizes.constFind(key);
    return known == m_sizes.constEnd() ? remember(key, measure(opt)) : *known;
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
    // A count per alphabet: each learns only the characters its texts use,
    // beside the ones they may meet.
    WrapCount::Alphabet alphabet;
    if (!WrapCount::alphabetOf(text, alphabet))
        return 0;
    std::optional<WrapCount>& count = m_wrapCounts[size_t(alphabet)];
    if (!count)
        count.emplace(*m_fitFont, alphabet);
    return count->lines(text, width - m_textMargins);
}

int FittingDelegate::unwrappedLines(const QString& text, int width) const
{
    if (!m_advances) {
        // Letters, digits and signs of the Latin, Greek and Cyrillic blocks
        // the font itself holds, so that no other font's line height comes
        // in (beyond Latin-1 the metrics would also own to the glyphs a
        // fallback font draws); controls, other line breaks, the soft hyphen
        // and combining marks take a layout.
        const QFontMetricsF metrics(*m_fitFont);
        const QRawFont own = QRawFont::fromFont(*m_fitFont);
        m_advances.emplace();
        for (int code = 0; code < int(m_advances->size()); ++code) {
            const QChar character(code);
            const bool plain = code < 0x100 ? (code >= 0x20 && code < 0x7f) || (code >= 0xa0 && code != 0xad)
                                            : WrapCount::ownGlyph(own, character);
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
        if (character.unicode() >= m_advances->size())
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
