#include "study/core/CardSelection.h"

#include "study/core/DeckCounts.h"

#include <QRandomGenerator>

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

double rightRatio(qint64 right, qint64 wrong)
{
    // Summed wide, so saturated counts cannot overflow into a false zero.
    const __int128 answered = __int128(right) + wrong;
    return answered == 0 ? 0.0 : double(right) / double(answered);
}

int rand(const Deck& flashcards, int adjustment)
{
    if (flashcards.empty())
        return -1;

    std::vector<double> ratios;
    ratios.reserve(flashcards.size());
    double minimum = 0.0;
    forEachCount(flashcards, [&](size_t, qint64 right, qint64 wrong) {
        const double ratio = rightRatio(right, wrong);
        if (ratios.empty() || ratio < minimum)
            minimum = ratio;
        ratios.push_back(ratio);
    });

    // The division first, then the addition: 0.7 + 10 / 100 is
    // 0.7999999999999999, which leaves out a card at 0.8.
    const double threshold = minimum + double(adjustment) / 100.0;
    std::vector<int> candidates;
    for (size_t i = 0; i < ratios.size(); ++i) {
        if (ratios[i] <= threshold)
            candidates.push_back(int(i));
    }

    std::uniform_int_distribution<size_t> pick(0, candidates.size() - 1);
    return candidates[pick(generator())];
}

int ChooseNextCard(int r, const Deck& flashcards, const QString& tolerance)
{
    if (flashcards.empty())
        return -1;
    if (r == -1)
        return 0;
    if (tolerance.isEmpty())
        return r >= int(flashcards.size()) - 1 ? 0 : r + 1;
    // The field's input mask admits at most three digits.
    return rand(flashcards, tolerance.toInt());
}

namespace Testing {

void seedRandom(quint32 seed)
{
    generator().seed(seed);
}

}

}
