#include "tabs/TabHelp.h"

#include "tabs/FontSizeSlider.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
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

    auto* scrollArea = new QScrollArea();
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);

    state.label = new QLabel();
    state.label->setWordWrap(true);
    state.label->setStyleSheet(labelStyle(state.slider->value()));
    state.label->setText(contents());
    state.label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    scrollArea->setWidget(state.label);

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
