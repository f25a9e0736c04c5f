#include "tabs/TabList.h"

#include "core/CountValue.h"
#include "shell/MainWindow.h"
#include "tabs/FittingDelegate.h"
#include "tabs/FontSizeSlider.h"
#include "tabs/ListFiller.h"
#include "tabs/TabDrill.h"

#include <QFrame>
#include <QPointer>
#include <QSignalBlocker>
#include <QSlider>
#include <QTableWidget>
#include <QVBoxLayout>

#include <limits>

namespace TabList {

namespace {

// The panel built last.
struct State {
    QPointer<MainWindow> mw;
    QPointer<QSlider> slider;
    QPointer<QTableWidget> panel;
    QPointer<FittingDelegate> fitting;
    QPointer<ListFiller> filler;
    // While the build steps the slider through 11 to 14 pixels.
    bool building = false;
};

State state;

// The column fit reads at most this many rows (QHeaderView's default
// resizeContentsPrecision), the first ones while the table is not on show:
// a deck this small is made at once.
constexpr int headRows = 1000;

QString tableStyle(int pixels, const char* afterWhite)
{
    return QStringLiteral("font:%1px; Arial; color: blue; background-color: White;%2border-style: solid; "
                          "border-color: blue; border-width: 0px; text-align: left;")
        .arg(pixels)
        .arg(QLatin1String(afterWhite));
}

}

QFrame* Main(MainWindow& mw)
{
    state.mw = &mw;
    state.slider = makeFontSizeSlider(20, 10, 200, &slider_valuechange);

    state.panel = new QTableWidget(int(mw.flashcards->size()), 5);
    mw.TabList_Panel = state.panel;
    state.panel->setHorizontalHeaderLabels({QStringLiteral("QUESTION"), QStringLiteral("ANSWER"),
        QStringLiteral("RIGHT"), QStringLiteral("WRONG"), QStringLiteral("IMAGE")});
    state.fitting = new FittingDelegate(state.panel);
    state.panel->setItemDelegate(state.fitting);
    state.panel->setStyleSheet(tableStyle(state.slider->value(), "  "));
    state.filler = new ListFiller(mw, state.panel, state.fitting);
    if (state.panel->rowCount() <= headRows) {
        panel_init(mw, state.panel);
        state.building = true;
        state.slider->setValue(11);
        state.building = false;
        state.slider->setValue(14);
    } else {
        // The rows the column fit reads now, the rest after the first
        // question is on show. The rows are fitted at 14 pixels to the
        // columns fitted at 11, as the two size steps leave them.
        state.filler->fillNow(headRows);
        QObject::connect(state.panel, &QTableWidget::itemChanged, &panel_ActionItemChanged);
        state.building = true;
        state.slider->setValue(11);
        const ListFiller::Widths at11 = state.filler->widths();
        state.slider->setValue(14);
        state.building = false;
        state.filler->refit(at11, state.filler->widths());
    }

    auto* layout = new QVBoxLayout();
    layout->addWidget(state.slider);
    layout->addWidget(state.panel);
    auto* frame = new QFrame();
    frame->setLayout(layout);
    return frame;
}

void panel_init(MainWindow&, QTableWidget* panel)
{
    // Main builds the filler of its panel before it calls this.
    state.filler->fillNow(panel->rowCount());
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
    TabDrill::cardChanged(r);
}

void slider_valuechange()
{
    if (!state.slider || !state.panel)
        return;
    const int rows = state.panel->rowCount();
    const bool inSlices = !state.building && rows > headRows;
    // Rows wrap at the column widths of the moment: those a fit still under
    // way is to leave.
    const ListFiller::Widths widths = inSlices ? state.filler->settledWidths() : ListFiller::Widths{};
    state.panel->setStyleSheet(tableStyle(state.slider->value(), " "));
    state.fitting->beginFit();
    if (inSlices) {
        // The columns are fitted once every row is.
        state.filler->refit(widths, std::nullopt);
        return;
    }
    // Within the build only the columns are fitted at 11 pixels (and, for a
    // large deck, at 14): every row is fitted at 14 pixels afterwards.
    if (!state.building) {
        QElapsedTimer clock;
        clock.start();
        state.fitting->fitRows(0, rows, clock, std::numeric_limits<qint64>::max());
    }
    state.panel->resizeColumnsToContents();
}

bool fillingDone()
{
    return !state.filler || state.filler->done();
}

}
