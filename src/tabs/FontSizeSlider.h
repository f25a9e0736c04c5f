#pragma once

class QSlider;

// The font-size slider above each study panel's text: horizontal, with strong
// focus, ticks on both sides and steps of one pixel. The value is set before
// the range, and `changed` is connected last, so that building a panel runs
// no restyle.
QSlider* makeFontSizeSlider(int value, int minimum, int maximum, void (*changed)());
