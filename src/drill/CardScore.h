#pragma once

// What a card's two counts say about it, for the draw, the score line and
// the statistics alike.

#include <QtGlobal>

namespace My {

// A card's share of right answers: right / (right + wrong) in double
// precision, exactly 0 when right + wrong is 0. Negative counts are taken as
// they are, so the ratio can leave 0..1.
double rightRatio(qint64 right, qint64 wrong);

// Whether the card counts as answered: its counts add up to more than 0,
// summed wide so that saturated counts cannot overflow into a false sign.
bool answered(qint64 right, qint64 wrong);

}
