/*
 * Builds a horizontal slider with a tick at every one-step value and no parent, so the caller's
 * layout or widget must own it; `changed` runs without the new value.
 */
#include "tabs/FontSizeSlider.h"

#include <QSlider>

QSlider* makeFontSizeSlider(int value, int minimum, int maximum, void (*changed)())
{
    auto* slider = new QSlider();
    slider->setOrientation(Qt::Horizontal);
    slider->setFocusPolicy(Qt::StrongFocus);
    slider->setTickPosition(QSlider::TicksBothSides);
    slider->setTickInterval(1);
    slider->setSingleStep(1);
    slider->setValue(value);
    slider->setMinimum(minimum);
    slider->setMaximum(maximum);
    QObject::connect(slider, &QSlider::valueChanged, changed);
    return slider;
}
