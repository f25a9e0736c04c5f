#pragma once

// Plain separated text as flashcard sites and spreadsheets write it: one line
// per card, fields between separators (a tab unless told), and no quoting or
// escapes at all, so "C:\temp" and "\n" are the characters they show.

#include "exchange/SeparatedLines.h"

namespace Formats {

// Reads a table's text in pieces of any size, handing each line over as soon
// as it ends; lines end in LF, CRLF or a lone CR. With `restInLast`, a line
// of more than `mostFields` fields keeps the rest of the line, separators and
// all, in its last field (a definition may hold the separator); otherwise
// such a line is refused with a TableError.
class PlainReader : public SeparatedReader<asWritten> {
public:
    PlainReader(LineSink sink, int mostFields, QChar separator, bool restInLast = false)
        : SeparatedReader(std::move(sink), mostFields, separator, restInLast)
    {
    }
};

}
