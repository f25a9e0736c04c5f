#pragma once

// Plain separated text as flashcard sites and spreadsheets write it: one line
// per card, fields between separators (a tab unless told), and no quoting or
// escapes at all, so "C:\temp" and "\n" are the characters they show.

#include "exchange/TableColumns.h"

namespace Formats {

// Reads a table's text in pieces of any size, handing each line over as soon
// as it ends; lines end in LF, CRLF or a lone CR. With `restInLast`, a line
// of more than `mostFields` fields keeps the rest of the line, separators and
// all, in its last field (a definition may hold the separator); otherwise
// such a line is refused with a TableError.
class PlainReader : public LineReader {
public:
    PlainReader(LineSink sink, int mostFields, QChar separator, bool restInLast = false);
    void feed(QStringView text) override;
    void finish() override;

private:
    void endLine();

    LineSink m_sink;
    int m_mostFields;
    QChar m_separator;
    bool m_restInLast;
    TableLine m_line;
    QString m_field;
    bool m_inLine = false;
    bool m_afterCr = false;
    int m_physicalLine = 1;
};

}
