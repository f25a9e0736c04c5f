#include "tabs/ListFiller.h"

#include "shell/MainWindow.h"
#include "tabs/AfterFirstPaint.h"
#include "tabs/FittingDelegate.h"

#include <QEvent>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTableWidget>

#include <algorithm>
#include <utility>

namespace {

// The work of one slice, well below what a user notices as a stall.
constexpr qint64 sliceNs = 20 * 1000 * 1000;
// Rows filled between two looks at the clock.
constexpr int chunkRows = 64;

}

ListFiller::ListFiller(MainWindow& mw, QTableWidget* table, FittingDelegate* fitting)
    : QObject(table)
    , m_mw(&mw)
    , m_table(table)
    , m_fitting(fitting)
{
    m_next.setSingleShot(true);
    m_next.setInterval(0);
    connect(&m_next, &QTimer::timeout, this, &ListFiller::slice);
    m_table->installEventFilter(this);
    // An editor opened on a row not filled yet would start empty, and
    // leaving it would write "" into the card.
    if (m_fitting) {
        m_fitting->setBeforeEditing([this](int row) {
            if (row >= m_filled && m_mw && m_mw->flashcards && int(m_mw->flashcards->size()) == m_table->rowCount()) {
                const QSignalBlocker noCheck(m_table);
                fillCells(row);
            }
        });
    }
}

void ListFiller::fillNow(int rows)
{
    fillRows(m_filled, std::min(rows, m_table->rowCount()));
    if (!done())
        m_next.start();
}

void ListFiller::fitColumnsFirst(std::function<void()> fit)
{
    m_columnsFirst = std::move(fit);
    m_next.start();
}

void ListFiller::runColumnsFirst()
{
    if (m_columnsFirst)
        std::exchange(m_columnsFirst, {})();
}

void ListFiller::startAfterPaintOf(QWidget* widget)
{
    if (!m_next.isActive())
        return;
    m_next.stop();
    afterFirstPaint(widget, [filler = QPointer<ListFiller>(this)] {
        if (filler && !filler->done())
            filler->m_next.start();
    });
}

void ListFiller::refit(const Widths& fitWidths, const std::optional<Widths>& finalWidths)
{
    m_fitWidths = fitWidths;
    m_finalWidths = finalWidths;
    restoreWidths();
    m_fitted = 0;
    m_fittingRows = true;
    m_heights.clear();
    m_fitOffset = m_table->verticalHeader()->offset();
    m_fitting->beginFit();
    m_next.start();
}

ListFiller::Widths ListFiller::widths() const
{
    Widths widths;
    for (int column = 0; column < 5; ++column)
        widths[size_t(column)] = m_table->columnWidth(column);
    return widths;
}

ListFiller::Widths ListFiller::settledWidths()
{
    restoreWidths();
    while (m_columnsFirst)
        runColumnsFirst();
    if (m_fittingRows && !m_finalWidths) {
        applyHeights();
        fitColumns();
        m_finalWidths = widths();
    }
    return m_finalWidths && m_fittingRows ? *m_finalWidths : widths();
}

bool ListFiller::done() const
{
    return m_filled == m_table->rowCount() && !m_fittingRows && !m_columnsFirst;
}

void ListFiller::fillRows(int first, int last)
{
    if (!m_mw || !m_mw->flashcards || first >= last)
        return;
    // Filling is no edit: the check does not run. The view, its headers and
    // accessibility hear of the rows at once rather than cell by cell.
    const QSignalBlocker noCheck(m_table);
    QAbstractItemModel* model = m_table->model();
    {
        const QSignalBlocker oneNotice(model);
        for (int row = first; row < last; ++row)
            fillCells(row);
    }
    emit model->dataChanged(model->index(first, 0), model->index(last - 1, model->columnCount() - 1));
    m_filled = std::max(m_filled, last);
}

// A cell that has an item already holds the card's text: one opened for
// editing early, or a count the drill put in. It is left alone, so an editor
// open on it keeps what is typed there.
void ListFiller::fillCells(int row)
{
    const Card& card = (*m_mw->flashcards)[size_t(row)];
    for (int column = 0; column < 5; ++column) {
        if (!m_table->item(row, column))
            m_table->setItem(row, column, itemFor(card[size_t(column)]));
    }
}

// Counts and empty picture paths recur on most rows: their items are copies
// of one kept item per text, and share its data until one is edited.
QTableWidgetItem* ListFiller::itemFor(const QString& text)
{
    if (text.size() > 2)
        return new QTableWidgetItem(text);
    std::unique_ptr<QTableWidgetItem>& kept = text.isNull() ? m_keptNull : m_kept[text];
    if (!kept)
        kept = std::make_unique<QTableWidgetItem>(text);
    return new QTableWidgetItem(*kept);
}

// Run at once, the standard fit of rows and then columns picks the rows it
// measures for the columns at the view's offset (in pixels) of that moment,
// laid over the rows' new heights: the view has had no turn to follow them.
// A fit in slices gives the view its turns, so the columns are fitted at
// that offset again, and come out as the standard fit's wherever the view
// stands.
void ListFiller::fitColumns()
{
    QHeaderView* rows = m_table->verticalHeader();
    const int offset = rows->offset();
    rows->setOffset(m_fitOffset);
    m_table->resizeColumnsToContents();
    rows->setOffset(offset);
}

void ListFiller::setWidths(const Widths& widths)
{
    for (int column = 0; column < 5; ++column) {
        if (m_table->columnWidth(column) != widths[size_t(column)])
            m_table->setColumnWidth(column, widths[size_t(column)]);
    }
}

void ListFiller::slice()
{
    if (!m_mw || !m_mw->flashcards || int(m_mw->flashcards->size()) != m_table->rowCount())
        return;
    QElapsedTimer clock;
    clock.start();
    runColumnsFirst();
    const int rows = m_table->rowCount();
    // Rows are fitted at the widths the texts wrap at; between slices the
    // columns show the widths they keep, and a hidden table keeps the fit's
    // widths until it is shown: every change of a width makes the view look
    // at every row's position again.
    const Widths shown = m_restoreWidths.value_or(widths());
    if (m_fittingRows)
        setWidths(m_fitWidths);
    while (clock.nsecsElapsed() < sliceNs) {
        if (m_fittingRows && m_fitted < m_filled) {
            fitRows(clock);
        } else if (m_filled < rows) {
            fillRows(m_filled, std::min(rows, m_filled + chunkRows));
        } else {
            break;
        }
    }
    if (m_fittingRows && m_fitted == rows) {
        applyHeights();
        m_fittingRows = false;
        m_restoreWidths.reset();
        if (m_finalWidths)
            setWidths(*m_finalWidths);
        else
            fitColumns();
    } else if (m_fittingRows && m_table->isVisible()) {
        setWidths(m_finalWidths.value_or(shown));
        m_restoreWidths.reset();
    } else if (m_fittingRows) {
        m_restoreWidths = m_finalWidths.value_or(shown);
    }
    showProgress();
    if (!done())
        m_next.start();
}

void ListFiller::fitRows(const QElapsedTimer& clock)
{
    if (m_table->isVisible()) {
        applyHeights();
        m_fitted = m_fitting->fitRows(m_fitted, m_filled, clock, sliceNs);
        return;
    }
    if (m_heights.empty())
        m_heightsFirst = m_fitted;
    m_fitted = m_fitting->measureRows(m_fitted, m_filled, clock, sliceNs, m_heights);
}

void ListFiller::restoreWidths()
{
    if (m_restoreWidths)
        setWidths(*std::exchange(m_restoreWidths, std::nullopt));
}

void ListFiller::applyHeights()
{
    if (m_heights.empty())
        return;
    m_fitting->setHeights(m_heightsFirst, m_heights);
    m_heights.clear();
}

bool ListFiller::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table && event->type() == QEvent::Show) {
        applyHeights();
        restoreWidths();
    }
    return QObject::eventFilter(watched, event);
}

void ListFiller::showProgress()
{
    QStatusBar* bar = m_mw->statusbar;
    // Another message (a cancelled Create, say) is left standing.
    if (!bar->currentMessage().isEmpty() && bar->currentMessage() != m_progress)
        return;
    const int rows = m_table->rowCount();
    if (done()) {
        if (!m_progress.isEmpty())
            bar->clearMessage();
        m_progress.clear();
        return;
    }
    const int ready = m_fittingRows ? m_fitted : m_filled;
    m_progress = QStringLiteral("LIST: %1 of %2 cards ready").arg(ready).arg(rows);
    bar->showMessage(m_progress);
}
