#include "core/WideSum.h"

#include <limits>

namespace WideSum {

namespace {

// 1 or -1 when a + b passes the top or the bottom of 64 bits, else 0.
int overflow(qint64 a, qint64 b)
{
    if (b > 0 && a > std::numeric_limits<qint64>::max() - b)
        return 1;
    if (b < 0 && a < std::numeric_limits<qint64>::min() - b)
        return -1;
    return 0;
}

}

int sign(qint64 a, qint64 b)
{
    if (const int past = overflow(a, b))
        return past;
    const qint64 sum = a + b;
    return (sum > 0) - (sum < 0);
}

double toDouble(qint64 a, qint64 b)
{
    switch (overflow(a, b)) {
    case 1:
        // Both positive: their sum is below 2^64, exact in 64 unsigned bits.
        return double(quint64(a) + quint64(b));
    case -1: {
        // Both negative: the magnitudes sum to at most 2^64, which alone
        // wraps to 0.
        const quint64 magnitude = (0 - quint64(a)) + (0 - quint64(b));
        return magnitude == 0 ? -18446744073709551616.0 : -double(magnitude);
    }
    default: return double(a + b);
    }
}

qint64 saturatingAdd(qint64 a, qint64 b)
{
    switch (overflow(a, b)) {
    case 1: return std::numeric_limits<qint64>::max();
    case -1: return std::numeric_limits<qint64>::min();
    default: return a + b;
    }
}

}
