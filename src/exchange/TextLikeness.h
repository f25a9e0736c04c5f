#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace TextLikeness {

// A text as a person compares it: accents, case, punctuation and the amount
// of white space set aside. "Thank you very much!" and "thank  you very
// much" give the same.
QString normalised(const QString& text);

// A normalised text in the shape the distance works on, with a cheap
// summary that rules most unlike pairs out before any distance is counted.
struct Prepared {
    std::u32string letters;
    std::uint64_t present = 0; // one bit per letter present, folded to 64
};
Prepared prepare(const QString& normalisedText);

// How many single-letter insertions, deletions and substitutions turn `a`
// into `b`, when that is at most `limit`; otherwise limit + 1.
int distanceWithin(const Prepared& a, const Prepared& b, int limit);

// The edit a text of this length may take and still be the same text to a
// reader: a quarter of the longer of the two, so a short word takes none.
inline int allowedEdit(std::size_t lengthA, std::size_t lengthB)
{
    return int(std::max(lengthA, lengthB) / 4);
}

}
