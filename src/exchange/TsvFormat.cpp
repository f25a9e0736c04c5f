/*
 * Registers tab-separated values: each read builds a TsvReader through readTable, and each write
 * hands writeTsv to writeTable.
 */
#include "exchange/Format.h"
#include "exchange/TableRead.h"
#include "exchange/TableWrite.h"
#include "exchange/TsvTable.h"

namespace Formats {

namespace {

Result<Deck> readTsvCards(const QString& path, const ReadOptions& options)
{
    return readTable(path, options, [](LineSink sink, int mostFields, const ReadOptions&) {
        return std::make_unique<TsvReader>(std::move(sink), mostFields);
    });
}

Result<void> writeTsvCards(const Deck& deck, WriteTarget& target)
{
    return writeTable(deck, target, writeTsv);
}

}

// A const object at namespace scope has internal linkage unless declared extern, which lets other
// files reach this one.
extern const Format tsvFormat;
const Format tsvFormat{"tsv", {QStringLiteral("tsv")},
    "tab-separated values as show writes them, with \\t \\n \\r \\\\ escapes", nullptr, readTsvCards, writeTsvCards};

}
