/*
 * Turns a card's counts into the status-bar score line. scoreText picks N/A, 100 or a percentage,
 * and shortestDouble prints that percentage in the fewest digits that read back exactly. Message
 * joins the card number, the unshown count, both counts and the score, with the shown count either
 * found by a deck walk or passed in from a pool.
 */
#include "drill/ScoreLine.h"

#include "core/CountValue.h"
#include "core/WideSum.h"
#include "drill/CardScore.h"
#include "drill/DeckCounts.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace My {

QString shortestDouble(double value)
{
    // Handled apart because fabs and the value < 0 test below both lose the sign of -0.0.
    if (value == 0.0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

    // The shortest round-trip digits, as d.ddde±x.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const std::string_view written(buffer, size_t(result.ptr - buffer));
    const size_t e = written.find('e');
    std::string digits(written.substr(0, e));
    if (digits.size() > 1)
        digits.erase(1, 1); // the point
    int exponent = 0;
    // Skips a '+' after the e, which from_chars does not accept for an int; a '-' is read as part
    // of the number.
    std::from_chars(buffer + e + (buffer[e + 1] == '+' ? 2 : 1), result.ptr, exponent);

    std::string text = value < 0 ? "-" : "";
    if (exponent >= -4 && exponent < 16) {
        if (exponent >= 0) {
            const size_t integerDigits = size_t(exponent) + 1;
            if (digits.size() <= integerDigits) {
                // Pads with zeros up to the integer digits: 100 prints as "1e+02", so the digits
                // are "1", the exponent is 2 and the result is "100.0".
                text += digits + std::string(integerDigits - digits.size(), '0') + ".0";
            } else {
                text += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
            }
        } else {
            // For 0.0025 the digits are "25" and the exponent is -3, which gives two zeros after
            // the point: "0.0025".
            text += "0." + std::string(size_t(-exponent - 1), '0') + digits;
        }
    } else {
        // 1e16 gives "1e+16" and 0.00001 gives "1e-05"; no point is written when there is only one
        // digit.
        text += digits.substr(0, 1);
        if (digits.size() > 1)
            text += "." + digits.substr(1);
        const int magnitude = std::abs(exponent);
        text += exponent < 0 ? "e-" : "e+";
        if (magnitude < 10)
            text += '0';
        text += std::to_string(magnitude);
    }
    return QString::fromStdString(text);
}

QString scoreText(qint64 right, qint64 wrong)
{
    // Wide, so that saturated counts cannot overflow into a false zero. A
    // negative right count can still bring the sum to 0: nothing to divide.
    if (wrong > 0 && WideSum::sign(right, wrong) != 0)
        return shortestDouble(double(right) / WideSum::toDouble(right, wrong) * 100);
    // Right 2 and wrong 0 give "100". Right 0 and wrong 0, or right -3 and wrong 3, fall through
    // to N/A.
    if (wrong <= 0 && right > 0)
        return QStringLiteral("100");
    return QStringLiteral("N/A ");
}

}

namespace TabDrill {

QString unshown(const Deck& flashcards)
{
    return unshown(flashcards.size(), shownCards(flashcards));
}

QString unshown(std::size_t cards, std::size_t shown)
{
    return QStringLiteral(" | unshown:%1/%2  ").arg(cards - shown).arg(cards);
}

std::size_t shownCards(const Deck& flashcards)
{
    std::size_t shown = 0;
    My::forEachCount(flashcards, [&](size_t, qint64 right, qint64 wrong) {
        if (My::answered(right, wrong))
            ++shown;
    });
    return shown;
}

QString Message(int r, const Deck& flashcards)
{
    return Message(r, flashcards, shownCards(flashcards));
}

QString Message(int r, const Deck& flashcards, std::size_t shown)
{
    // r must index the deck, because flashcards[r] is not checked here.
    const Card& card = flashcards[size_t(r)];
    const qint64 right = My::countOrZero(card[CardField::RightCount]);
    const qint64 wrong = My::countOrZero(card[CardField::WrongCount]);
    return QStringLiteral("Card no:") + QString::number(r + 1) + unshown(flashcards.size(), shown)
        + QStringLiteral("| right:") + QString::number(right) + QStringLiteral(" | wrong:") + QString::number(wrong)
        + QStringLiteral(" | score: ") + My::scoreText(right, wrong) + QStringLiteral("% ");
}

}
