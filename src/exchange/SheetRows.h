#pragma once

// The rows of one sheet of a spreadsheet, each cell's text as the spreadsheet
// program shows it: what the .xlsx and .ods readers hand over before the rows
// become cards.

#include "core/Result.h"
#include "exchange/TableColumns.h"

#include <QString>

#include <vector>

// The rows holding at least one cell, each with its number in the sheet
// (from 1) and its cells from the first column to the sheet's last used one.
using SheetRows = std::vector<Formats::TableLine>;

// The rows of the sheet named `sheet` (matched without regard to case), or of
// the first sheet when `sheet` is empty.
Result<SheetRows> xlsxRows(const QString& path, const QString& sheet);
Result<SheetRows> odsRows(const QString& path, const QString& sheet);
