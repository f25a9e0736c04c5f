#pragma once

#include <QStringView>

#include <optional>

namespace My {

// Reads a count text as a whole number. A count is, once surrounding white
// space is ignored, an optional "+" or "-" followed by decimal digits, with at
// most a single underscore between two digits. Anything else, the empty text
// included, is no count and gives nothing. Counts have no fixed width: a value
// beyond 64 bits saturates at the nearest 64-bit limit.
std::optional<qint64> CountValue(QStringView text);

// The value a score or a draw works with: a text that is no count (only a deck
// written by another program can hold one) counts as 0.
inline qint64 countOrZero(QStringView text)
{
    return CountValue(text).value_or(0);
}

}
