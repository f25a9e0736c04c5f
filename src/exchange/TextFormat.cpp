/*
 * Defines the plain text format, whose cards are read through readTable by a PlainReader splitting
 * at a tab unless the delimiter option names another character.
 */
#include "exchange/Format.h"
#include "exchange/PlainTable.h"
#include "exchange/TableRead.h"

namespace Formats {

namespace {

Result<Deck> readTextCards(const QString& path, const ReadOptions& options)
{
    return readTable(path, options, [](LineSink sink, int mostFields, const ReadOptions& given) {
        return std::make_unique<PlainReader>(
            std::move(sink), mostFields, separatorOf(given.delimiter, QLatin1Char('\t')));
    });
}

}

// Declared extern so this const object has external linkage and other files can refer to it.
extern const Format textFormat;
const Format textFormat{"text", {QStringLiteral("txt")},
    "plain tab-separated lines, no escapes: a backslash is a backslash", nullptr, readTextCards};

}
