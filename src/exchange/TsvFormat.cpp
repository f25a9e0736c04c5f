#include "exchange/ExportPictures.h"
#include "exchange/Format.h"
#include "exchange/TableRead.h"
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
    return writeWithPictures(deck, target, writeTsv);
}

}

extern const Format tsvFormat;
const Format tsvFormat{"tsv", {QStringLiteral("tsv")},
    "tab-separated values with a header line, a tab, line break or backslash in a text escaped as \\t, \\n, \\r, \\\\",
    nullptr, readTsvCards, writeTsvCards};

}
