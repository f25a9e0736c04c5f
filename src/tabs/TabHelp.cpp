#include "tabs/TabHelp.h"

#include "tabs/FontSizeSlider.h"
#include "tabs/LazyScrollArea.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QVBoxLayout>

namespace TabHelp {

namespace {

struct State {
    QPointer<QSlider> slider;
    QPointer<QLabel> label;
};

State state;

QString labelStyle(int pixels)
{
    return QStringLiteral("font:%1px; color: black; background-color: White; border-style: solid; "
                          "border-color: blue; border-width: 1px; text-align: left;padding: 5px 10px 5px 10px;")
        .arg(pixels);
}

}

QFrame* Main(MainWindow&)
{
    state.slider = makeFontSizeSlider(14, 10, 30, &slider_valuechange);

    auto* scrollArea = new LazyScrollArea();
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);

    state.label = new QLabel();
    state.label->setWordWrap(true);
    state.label->setStyleSheet(labelStyle(state.slider->value()));
    state.label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The text after the label is in place: the scroll area measures the
    // label it is given at once. The long rich text is laid out when the
    // panel is first shown.
    scrollArea->setWidget(state.label);
    state.label->setText(contents());

    auto* layout = new QVBoxLayout();
    layout->addWidget(state.slider);
    layout->addWidget(scrollArea);
    auto* frame = new QFrame();
    frame->setLayout(layout);
    return frame;
}

void slider_valuechange()
{
    if (state.slider && state.label)
        state.label->setStyleSheet(labelStyle(state.slider->value()));
}

}
