#include "drill/CardScore.h"

#include "core/WideSum.h"

namespace My {

double rightRatio(qint64 right, qint64 wrong)
{
    // Summed wide, so saturated counts cannot overflow into a false zero.
    if (WideSum::sign(right, wrong) == 0)
        return 0.0;
    return double(right) / WideSum::toDouble(right, wrong);
}

bool answered(qint64 right, qint64 wrong)
{
    return WideSum::sign(right, wrong) > 0;
}

}
