#pragma once

#include "core/Card.h"
#include "exchange/ByteSink.h"

namespace Formats {

// The deck as a table to read on a terminal: the card's number, its counts,
// question, answer and picture in aligned columns. A line break in a text
// shows as "↵" and other control characters as blanks, so each card keeps
// to one line; a text wider than a column runs on past it.
void writeText(const Deck& deck, ByteSink& out);

// The text on one line, as the table shows it.
QString oneLine(const QString& text);

}
