#pragma once

// Table files read into cards: the text, its lines by the format's reader,
// and the lines made cards by RowCards. This is where the table readers'
// TableError becomes the Result every format returns.

#include "core/Card.h"
#include "core/Result.h"
#include "exchange/Format.h"
#include "exchange/TableColumns.h"

#include <functional>
#include <memory>

namespace Formats {

// A format's line reader, handing its lines to `sink` and refusing a line of
// more than `mostFields` fields.
using MakeLineReader
    = std::function<std::unique_ptr<LineReader>(LineSink sink, int mostFields, const ReadOptions& options)>;

// The cards of the table file at `path`, read as `options` say; a failure
// names the line and column where it shows. A relative picture path is taken
// from `ReadOptions::mediaFolder`, or else from the table's own folder.
Result<Deck> readTable(const QString& path, const ReadOptions& options, const MakeLineReader& makeReader);

// Makes each card's relative picture path absolute: from
// `ReadOptions::mediaFolder`, or else from the table's own folder.
void resolvePictures(Deck& deck, const QString& table, const ReadOptions& options);

// The one character `delimiter` gives ("tab" is a tab), or `otherwise` when
// it is empty. Throws TableError when it is not one character, or one no
// table can be split at.
QChar separatorOf(const QString& delimiter, QChar otherwise);

// The error as one line to read: "line 3, column 2: the right count …".
Failure failureOf(const TableError& error);

}
