#include "drill/CardSelection.h"

#include <QRandomGenerator>

#include <algorithm>
#include <random>
#include <vector>

namespace My {

namespace {

// One generator for the whole process, seeded from the system's entropy so
// that every run draws a different sequence.
QRandomGenerator& generator()
{
    static QRandomGenerator instance = [] {
        quint32 seeds[std::mt19937::state_size];
        QRandomGenerator::system()->fillRange(seeds);
        return QRandomGenerator(seeds, std::size(seeds));
    }();
    return instance;
}

}

int rand(const Deck& flashcards, int adjustment)
{
    return rand(CardPool(flashcards), adjustment);
}

int rand(const CardPool& pool, int adjustment)
{
    const std::vector<double>& ratios = pool.ratios();
    if (ratios.empty())
        return -1;
    // The first of the smallest, as a walk in deck order keeps it.
    const double minimum = *std::min_element(ratios.begin(), ratios.end());

    // The division first, then the addition: 0.7 + 10 / 100 is
    // 0.7999999999999999, which leaves out a card at 0.8.
    const double threshold = minimum + double(adjustment) / 100.0;
    const auto candidate = [threshold](double ratio) { return ratio <= threshold; };
    const auto candidates = size_t(std::count_if(ratios.begin(), ratios.end(), candidate));

    // The k-th candidate in deck order, counting from 0.
    std::uniform_int_distribution<size_t> pick(0, candidates - 1);
    size_t k = pick(generator());
    for (size_t i = 0;; ++i) {
        if (candidate(ratios[i]) && k-- == 0)
            return int(i);
    }
}

int ChooseNextCard(int r, const Deck& flashcards, const QString& tolerance, const CardPool* pool)
{
    if (flashcards.empty())
        return -1;
    if (r == -1)
        return 0;
    // The field admits up to three ASCII digits or nothing. Nothing, or a
    // text that still does not read as a number, gives deck order rather
    // than a silent tolerance of 0.
    bool isNumber = false;
    const int adjustment = tolerance.toInt(&isNumber);
    if (!isNumber)
        return r >= int(flashcards.size()) - 1 ? 0 : r + 1;
    return pool ? rand(*pool, adjustment) : rand(flashcards, adjustment);
}

namespace Testing {

void seedRandom(quint32 seed)
{
    generator().seed(seed);
}

}

}
