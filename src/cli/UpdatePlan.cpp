/*
 * Writes an update's plan, one line per change, to `out`. It first walks the fresh rows in order,
 * using `pairing.oldCard` to find each row's old card and `pairing.rule` to see how the two were
 * paired. It then walks the old cards that `pairing.taken` leaves unmarked, and ends with the
 * number of rows paired by `Rule::Same`.
 */
#include "cli/UpdatePlan.h"

#include "cli/Output.h"
#include "exchange/TextListing.h"

namespace cli {

namespace {

// `Same` breaks out to the closing return, as would any value outside the listed cases.
// `writePlan` never asks for it, since it skips `Same` rows.
QString ruleName(CardMatching::Rule rule)
{
    switch (rule) {
    case CardMatching::Rule::Same: break;
    case CardMatching::Rule::SameQuestion: return QStringLiteral("same question");
    case CardMatching::Rule::SameAnswer: return QStringLiteral("same answer");
    case CardMatching::Rule::Normalised: return QStringLiteral("same but for case, spaces, punctuation or accents");
    case CardMatching::Rule::SmallEdit: return QStringLiteral("small edits");
    }
    return QStringLiteral("same texts");
}

// "old → new" where the text changed, the text alone where it did not.
QString change(const QString& before, const QString& after)
{
    return before == after ? Formats::oneLine(after)
                           : Formats::oneLine(before) + QStringLiteral(" → ") + Formats::oneLine(after);
}

// Right and wrong counts joined as stored texts, for example "3/1", without being read as numbers.
QString counts(const Card& card)
{
    return card[CardField::RightCount] + QLatin1Char('/') + card[CardField::WrongCount];
}

}

void writePlan(const Deck& old, const Deck& fresh, const CardMatching::Pairing& pairing, Output& out)
{
    // Rows paired by `Same` print no line of their own and show only in this total.
    std::size_t unchanged = 0;
    for (std::size_t f = 0; f < fresh.size(); ++f) {
        // An index into `old`, or `none` for a row that no old card matched.
        const int o = pairing.oldCard[f];
        if (o == CardMatching::Pairing::none) {
            // Rows are numbered from 1, so `f` = 0 prints "row 1".
            out.put(QStringLiteral("new      row %1: %2 | %3\n")
                        .arg(f + 1)
                        .arg(Formats::oneLine(fresh[f][CardField::Question]),
                            Formats::oneLine(fresh[f][CardField::Answer])));
            continue;
        }
        // `o` is not `none` here, so it is a valid index and the cast is safe from negatives.
        const Card& card = old[std::size_t(o)];
        if (pairing.rule[f] == CardMatching::Rule::Same) {
            ++unchanged;
            continue;
        }
        // The card keeps the old card's counts, which are shown beside both texts and the rule.
        out.put(QStringLiteral("edited   row %1, card %2 keeps %3: %4 | %5 (%6)\n")
                    .arg(f + 1)
                    .arg(o + 1)
                    .arg(counts(card), change(card[CardField::Question], fresh[f][CardField::Question]),
                        change(card[CardField::Answer], fresh[f][CardField::Answer]), ruleName(pairing.rule[f])));
    }
    // Old cards that no fresh row took are the ones this update drops.
    for (std::size_t o = 0; o < old.size(); ++o) {
        if (pairing.taken[o])
            continue;
        out.put(QStringLiteral("going    card %1 with %2: %3 | %4\n")
                    .arg(o + 1)
                    .arg(counts(old[o]), Formats::oneLine(old[o][CardField::Question]),
                        Formats::oneLine(old[o][CardField::Answer])));
    }
    // The singular is used only for exactly 1, so 0 prints "0 cards".
    out.put(QStringLiteral("unchanged %1 %2\n").arg(unchanged).arg(unchanged == 1 ? "card" : "cards"));
}

}
