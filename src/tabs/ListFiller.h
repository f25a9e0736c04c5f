#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTableWidgetItem>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class FittingDelegate;
class MainWindow;
class QTableWidget;

class QWidget;

// Puts the deck's texts into the LIST table and fits its rows in slices on
// the event loop, so that a large deck's first question is on show at once
// and the window answers input while the table is made. Every row that has
// items holds the card's texts, and a row gets them at once when a cell of
// it is opened for editing; the rows are fitted in deck order.
class ListFiller : public QObject {
    Q_OBJECT

public:
    using Widths = std::array<int, 5>;

    // Belongs to `table`; fills nothing yet. Without `fitting` it only fills.
    ListFiller(MainWindow& mw, QTableWidget* table, FittingDelegate* fitting);

    // Fills rows up to `rows` (not past the deck) at once.
    void fillNow(int rows);
    // Runs `fit` before anything else the filler does: at the start of its
    // next slice, or at once when the widths are asked for first.
    void fitColumnsFirst(std::function<void()> fit);
    // Holds the slices back until `widget` has been painted.
    void startAfterPaintOf(QWidget* widget);
    // Fits every row again, in slices from the first, wrapping the texts at
    // `fitWidths`; the columns show `finalWidths` meanwhile and afterwards,
    // or, when they are not known, get the standard fit at the end.
    void refit(const Widths& fitWidths, const std::optional<Widths>& finalWidths);
    // The columns' widths of the moment.
    Widths widths() const;
    // The widths the columns have once the fit under way is over: when they
    // are still to be fitted, they are fitted now.
    Widths settledWidths();

    bool done() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void slice();
    void fitRows(const QElapsedTimer& clock);
    void applyHeights();
    void restoreWidths();
    void runColumnsFirst();
    void fillRows(int first, int last);
    void fillCells(int row);
    QTableWidgetItem* itemFor(const QString& text);
    void fitColumns();
    void setWidths(const Widths& widths);
    void showProgress();

    QPointer<MainWindow> m_mw;
    QTableWidget* m_table;
    FittingDelegate* m_fitting;
    QTimer m_next;
    std::function<void()> m_columnsFirst;
    int m_filled = 0;
    // Rows fitted so far, and whether a fit is under way at all.
    int m_fitted = 0;
    bool m_fittingRows = false;
    Widths m_fitWidths{};
    std::optional<Widths> m_finalWidths;
    // Heights measured while the table was hidden, from m_heightsFirst on:
    // given in one pass, once the fit is over or the table is shown. A
    // changed height makes the next look at a row's position walk all rows
    // again, so heights given slice by slice cost a walk of the whole deck
    // per slice.
    std::vector<int> m_heights;
    int m_heightsFirst = 0;
    // The widths a hidden table's columns are to show once it is shown,
    // while they keep the fit's.
    std::optional<Widths> m_restoreWidths;
    // Where the view stood, in pixels down the rows, when the fit began.
    int m_fitOffset = 0;
    QString m_progress;
    // The items short texts' items are copied from, by text; an empty text
    // and no text at all show differently.
    std::unordered_map<QString, std::unique_ptr<QTableWidgetItem>> m_kept;
    std::unique_ptr<QTableWidgetItem> m_keptNull;
};
