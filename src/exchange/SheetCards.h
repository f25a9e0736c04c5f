#pragma once

// A sheet's rows made cards as the rows of any table are (RowCards): its
// first row may name the columns, --columns and --header apply, and a
// picture named by a relative path is looked up from the media folder or the
// spreadsheet's own.

#include "core/Card.h"
#include "core/Result.h"
#include "exchange/Format.h"
#include "exchange/SheetRows.h"

namespace Formats {

Result<Deck> sheetCards(const Result<SheetRows>& rows, const QString& path, const ReadOptions& options);

}
