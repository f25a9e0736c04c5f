#include "exchange/TextLikeness.h"

#include <QVector>

#include <algorithm>
#include <bitset>

namespace TextLikeness {

QString normalised(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString kept;
    kept.reserve(decomposed.size());
    bool spaceDue = false;
    for (const QChar c : decomposed) {
        const QChar::Category category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
            || category == QChar::Mark_Enclosing)
            continue; // the accents NFKD split off their letters
        if (c.isPunct())
            continue;
        if (c.isSpace()) {
            spaceDue = !kept.isEmpty();
            continue;
        }
        if (spaceDue) {
            kept += QLatin1Char(' ');
            spaceDue = false;
        }
        kept += c;
    }
    return kept.toCaseFolded();
}

Prepared prepare(const QString& normalisedText)
{
    Prepared prepared;
    const QVector<uint> codePoints = normalisedText.toUcs4();
    prepared.letters.assign(codePoints.begin(), codePoints.end());
    for (const char32_t letter : prepared.letters)
        prepared.present |= std::uint64_t(1) << (letter % 64);
    return prepared;
}

int distanceWithin(const Prepared& a, const Prepared& b, int limit)
{
    const int n = int(a.letters.size());
    const int m = int(b.letters.size());
    if (std::abs(n - m) > limit)
        return limit + 1;
    // Each edit changes the set of letters present by at most two.
    if (int(std::bitset<64>(a.present ^ b.present).count()) > 2 * limit)
        return limit + 1;
    // Levenshtein's table, row by row, only within `limit` of its diagonal:
    // a cell further off cannot lie on a path of at most `limit` edits. The
    // cell on either side of a row's band is marked as beyond the limit, so
    // the next row reads no stale value.
    const int beyond = limit + 1;
    // Two rows, kept from call to call: a pass asks for many distances.
    thread_local std::vector<int> previous;
    thread_local std::vector<int> current;
    previous.assign(std::size_t(m) + 2, beyond);
    current.assign(std::size_t(m) + 2, beyond);
    for (int j = 0; j <= std::min(m, limit); ++j)
        previous[std::size_t(j)] = j;
    for (int i = 1; i <= n; ++i) {
        const int from = std::max(1, i - limit);
        const int to = std::min(m, i + limit);
        current[std::size_t(from - 1)] = from == 1 && i <= limit ? i : beyond;
        current[std::size_t(to + 1)] = beyond;
        int best = current[std::size_t(from - 1)];
        const char32_t letter = a.letters[std::size_t(i - 1)];
        for (int j = from; j <= to; ++j) {
            const int substitution = previous[std::size_t(j - 1)] + (letter == b.letters[std::size_t(j - 1)] ? 0 : 1);
            const int cost = std::min({substitution, previous[std::size_t(j)] + 1, current[std::size_t(j - 1)] + 1});
            current[std::size_t(j)] = std::min(cost, beyond);
            best = std::min(best, current[std::size_t(j)]);
        }
        if (best > limit)
            return beyond;
        std::swap(previous, current);
    }
    return std::min(previous[std::size_t(m)], beyond);
}

}
