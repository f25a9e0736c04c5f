#include "study/TabList.h"

#include "app/MainWindow.h"
#include "study/FittingDelegate.h"
#include "study/FontSizeSlider.h"
#include "study/core/CountValue.h"

#include <QFrame>
#include <QPointer>
#include <QSignalBlocker>
#include <QSlider>
#include <QTableWidget>
#include <QVBoxLayout>

namespace TabList {

namespace {

// The panel built last.
struct State {
    QPointer<MainWindow> mw;
    QPointer<QSlider> slider;
    QPointer<QTableWidget> panel;
    QPointer<FittingDelegate> fitting;
    // While the build steps the slider through 11 to 14 pixels.
    bool building = false;
};

State state;

}

QFrame* Main(MainWindow& mw)
{
    state.mw = &mw;
    state.slider = makeFontSizeSlider(20, 10, 200, &slider_valuechange);

    state.panel = new QTableWidget(int(mw.flashcards->size()), 5);
    mw.TabList_Panel = state.panel;
    state.panel->setHorizontalHeaderLabels(
        {QStringLiteral("QUESTION"), QStringLiteral("ANSWER"), QStringLiteral("RIGHT"), QStringLiteral("WRONG"),
         QStringLiteral("IMAGE")});
    state.fitting = new FittingDelegate(state.panel);
    state.panel->setItemDelegate(state.fitting);
    state.panel->setStyleSheet(
        QStringLiteral("font:%1px; Arial; color: blue; background-color: White;  border-style: solid; "
                       "border-color: blue; border-width: 0px; text-align: left;")
            .arg(state.slider->value()));
    panel_init(mw, state.panel);

    state.building = true;
    state.slider->setValue(11);
    state.building = false;
    state.slider->setValue(14);

    auto* layout = new QVBoxLayout();
    layout->addWidget(state.slider);
    layout->addWidget(state.panel);
    auto* frame = new QFrame();
    frame->setLayout(layout);
    return frame;
}

void panel_init(MainWindow& mw, QTableWidget* panel)
{
    const Deck& deck = *mw.flashcards;
    for (size_t i = 0; i < deck.size(); ++i) {
        for (int j = 0; j < 5; ++j)
            panel->setItem(int(i), j, new QTableWidgetItem(deck[i][size_t(j)]));
    }
    QObject::connect(panel, &QTableWidget::itemChanged, &panel_ActionItemChanged);
}

void panel_ActionItemChanged(QTableWidgetItem* item)
{
    if (!state.mw || !state.mw->flashcards || item->tableWidget() != state.mw->TabList_Panel)
        return;
    const int r = item->row();
    const int c = item->column();
    Deck& deck = *state.mw->flashcards;
    if (r < 0 || r >= int(deck.size()))
        return;

    const bool counted = c == CardField::RightCount || c == CardField::WrongCount;
    if (counted && !My::CountValue(item->text())) {
        // The deck still holds the text to put back. Replacing the item
        // deletes it: nothing may touch it afterwards.
        const QSignalBlocker noCheck(state.mw->TabList_Panel);
        state.mw->TabList_Panel->setItem(r, c, new QTableWidgetItem(deck[size_t(r)][size_t(c)]));
        return;
    }
    deck[size_t(r)][size_t(c)] = item->text();
}

void slider_valuechange()
{
    if (!state.slider || !state.panel)
        return;
    state.panel->setStyleSheet(
        QStringLiteral("font:%1px; Arial; color: blue; background-color: White; border-style: solid; "
                       "border-color: blue; border-width: 0px; text-align: left;")
            .arg(state.slider->value()));
    // Rows wrap at the column widths of the moment. The rows fitted at 11
    // pixels during the build are fitted again at 14 before anyone sees them,
    // so only the columns are fitted then.
    if (!state.building)
        state.fitting->resizeRowsToContents();
    state.panel->resizeColumnsToContents();
}

}
