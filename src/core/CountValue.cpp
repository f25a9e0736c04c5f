#include "core/CountValue.h"

#include <limits>

namespace My {

namespace {

// The code point at i, stepping over a surrogate pair as one character.
char32_t codePointAt(QStringView text, qsizetype& i)
{
    const QChar first = text[i++];
    if (first.isHighSurrogate() && i < text.size() && text[i].isLowSurrogate())
        return QChar::surrogateToUcs4(first, text[i++]);
    return first.unicode();
}

}

std::optional<qint64> CountValue(QStringView text)
{
    // The deck's own counts are a few plain digits, read on every step for
    // every card: those are read at once. 18 digits cannot overflow.
    if (!text.isEmpty() && text.size() <= 18) {
        qint64 value = 0;
        bool plain = true;
        for (const QChar c : text) {
            if (c.unicode() < u'0' || c.unicode() > u'9') {
                plain = false;
                break;
            }
            value = value * 10 + (c.unicode() - u'0');
        }
        if (plain)
            return value;
    }

    text = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }

    // Accumulated as a negative number, whose range reaches one further.
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    qint64 value = 0;
    bool saturated = false;
    bool digitBefore = false;
    bool underscoreBefore = false;
    while (i < text.size()) {
        if (text[i] == QLatin1Char('_')) {
            if (!digitBefore || underscoreBefore)
                return std::nullopt;
            underscoreBefore = true;
            ++i;
            continue;
        }
        const char32_t c = codePointAt(text, i);
        const int digit
            = c < 128 ? (c >= '0' && c <= '9' ? int(c - '0') : -1) : (QChar::isDigit(c) ? QChar::digitValue(c) : -1);
        if (digit < 0)
            return std::nullopt;
        if (!saturated && (value < lowest / 10 || value * 10 < lowest + digit))
            saturated = true;
        if (!saturated)
            value = value * 10 - digit;
        digitBefore = true;
        underscoreBefore = false;
    }
    if (!digitBefore || underscoreBefore)
        return std::nullopt;

    if (negative)
        return saturated ? lowest : value;
    if (saturated || value == lowest)
        return std::numeric_limits<qint64>::max();
    return -value;
}

}
