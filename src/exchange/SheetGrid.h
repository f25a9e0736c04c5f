#pragma once

// The cells of one sheet gathered into rows, as a reader walks the sheet row
// by row and cell by cell. Empty cells cost nothing: a row of nothing but
// empty cells, however often repeated, is never stored, and neither is an
// empty cell after a row's last text. What is stored is bounded, so a small
// file that repeats a filled cell or row a million times is refused instead
// of filling memory.

#include "exchange/SheetRows.h"

#include <QString>

class SheetGrid {
public:
    // The size of the largest sheet the spreadsheet programs make.
    static constexpr qint64 maxRows = 1 << 20;
    static constexpr qint64 maxColumns = 1 << 14;
    // Far more than a deck fills (a million cards of four columns), and
    // little enough memory that a hostile file is refused before it hurts.
    static constexpr qint64 maxCells = qint64(1) << 22;

    // Starts row `number` (from 1); it comes after every row before it.
    // Throws SheetError.
    void startRow(qint64 number);
    // Puts `text` into `repeat` cells from column `column` on (from 0), which
    // lie past every cell the row has so far. Throws SheetError.
    void putCell(qint64 column, const QString& text, qint64 repeat = 1);
    // Ends the row, which stands for `repeat` equal rows. Throws SheetError.
    void endRow(qint64 repeat = 1);

    // The rows holding text, each as wide as the widest.
    SheetRows take();

private:
    void store(const Formats::TableLine& row);

    SheetRows m_rows;
    QStringList m_fields; // of the row being read
    qint64 m_row = 0; // its number
    qint64 m_width = 0; // of the widest row stored
};

// The name of a cell as the programs show it: "A1", "AB12".
QString cellName(qint64 row, qint64 column);

// Whether a sheet named `name` is the one the user asked for by `wanted`
// (as --sheet takes it): the first sheet when `wanted` is empty, else the
// sheet of that name, matched without regard to case as the programs do.
bool isWantedSheet(const QString& name, bool first, const QString& wanted);

// The failure of a sheet asked for that the file does not have.
[[noreturn]] void refuseSheet(const QString& wanted, const QStringList& names);
