#pragma once

// The sum of two counts, exact however large: counts near the 64-bit limits
// must not overflow into a false zero or a false sign. Plain C++, so it
// builds where no 128-bit integer exists (MSVC), with the results a 128-bit
// sum gives.

#include <QtGlobal>

namespace WideSum {

// The sign of a + b: -1, 0 or 1.
int sign(qint64 a, qint64 b);

// a + b rounded once to the nearest double.
double toDouble(qint64 a, qint64 b);

// a + b, stopped at the ends of the 64-bit range rather than wrapped: a count
// at the limit stays there, and totals of many counts stop at the limit.
qint64 saturatingAdd(qint64 a, qint64 b);

}
