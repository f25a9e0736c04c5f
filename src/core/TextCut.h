#pragma once

#include <QString>

namespace TextCut {

// `text` less its last `count` characters, counted as code points: a
// character outside the Basic Multilingual Plane (an emoji, say) is one
// character, never half of one. Less than nothing is nothing.
QString withoutLast(const QString& text, int count);

// The first `count` characters of `text`, counted as `withoutLast` counts
// them; the text itself when it has no more.
QString first(const QString& text, int count);

}
