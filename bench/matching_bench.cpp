// Update's card matching: an old deck against the rows of its edited
// document, at 10,000, 20,000 and 40,000 cards, so the growth shows.
// Each case prints the median of five runs, in milliseconds, and how many
// rows found their card. Usage: matching_bench

#include "exchange/CardMatching.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

Deck vocabulary(int cards)
{
    Deck deck;
    for (int i = 0; i < cards; ++i) {
        deck.push_back({QStringLiteral("¿Cómo se dice \"word %1\" en español?").arg(i),
            QStringLiteral("la respuesta número %1, con acento").arg(i), QString::number(i % 13),
            QString::number(i % 7), QString()});
    }
    return deck;
}

// The same deck as a person edits it: rows reversed, every third question
// with a typo, every fifth answer reworded a little, every seventh in
// another case, one in ten new, one in ten deleted.
Deck edited(const Deck& old)
{
    Deck rows;
    for (std::size_t i = old.size(); i-- > 0;) {
        if (i % 10 == 9)
            continue;
        Card card = old[i];
        card[CardField::RightCount] = card[CardField::WrongCount] = QStringLiteral("0");
        if (i % 3 == 0)
            card[CardField::Question].replace(QStringLiteral("dice"), QStringLiteral("dicce"));
        if (i % 5 == 0)
            card[CardField::Answer].replace(QStringLiteral("con acento"), QStringLiteral("con un acento"));
        if (i % 7 == 0)
            card[CardField::Question] = card[CardField::Question].toUpper();
        rows.push_back(card);
        if (i % 10 == 0)
            rows.push_back({QStringLiteral("new card %1").arg(i), QStringLiteral("nueva %1").arg(i), "0", "0", ""});
    }
    return rows;
}

// Nothing in common with the old deck: every row reaches the last pass.
Deck rewritten(const Deck& old)
{
    Deck rows;
    for (std::size_t i = 0; i < old.size(); ++i)
        rows.push_back(
            {QStringLiteral("What is %1 in French?").arg(i), QStringLiteral("c'est %1").arg(i), "0", "0", ""});
    return rows;
}

void measure(const char* name, int cards, const std::function<Deck(const Deck&)>& edit)
{
    const Deck old = vocabulary(cards);
    const Deck rows = edit(old);
    std::vector<qint64> times;
    int paired = 0;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        const CardMatching::Pairing pairing = CardMatching::match(old, rows, CardMatching::Mode::Edited);
        times.push_back(timer.elapsed());
        paired = int(std::count_if(
            pairing.oldCard.begin(), pairing.oldCard.end(), [](int o) { return o != CardMatching::Pairing::none; }));
    }
    std::sort(times.begin(), times.end());
    std::printf("%-10s %6d cards %6zu rows  %5lld ms  %6d paired\n", name, cards, rows.size(),
        static_cast<long long>(times[2]), paired);
}

}

int main()
{
    for (const int cards : {10000, 20000, 40000}) {
        measure("unchanged", cards, [](const Deck& old) { return old; });
        measure("edited", cards, edited);
        measure("rewritten", cards, rewritten);
    }
    return 0;
}
