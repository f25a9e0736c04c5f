/*
 * Both functions walk UTF-16 units one code point at a time, taking a low surrogate together with
 * the high surrogate before it, so a cut never splits a pair.
 */
#include "core/TextCut.h"

namespace TextCut {

QString withoutLast(const QString& text, int count)
{
    int end = text.size();
    for (int i = 0; i < count && end > 0; ++i) {
        --end;
        if (end > 0 && text.at(end).isLowSurrogate() && text.at(end - 1).isHighSurrogate())
            --end;
    }
    return text.left(end);
}

QString first(const QString& text, int count)
{
    int end = 0;
    for (int i = 0; i < count && end < text.size(); ++i) {
        ++end;
        // For example, "😀b" with count 1: end becomes 1, the unit there is the low half of the
        // emoji, so end becomes 2 and the whole emoji is kept.
        if (end < text.size() && text.at(end).isLowSurrogate() && text.at(end - 1).isHighSurrogate())
            ++end;
    }
    return end == text.size() ? text : text.left(end);
}

}
