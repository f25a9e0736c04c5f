#include "tabs/TabDrill.h"

#include "core/TextCut.h"
#include "drill/DrillSession.h"
#include "shell/CardPicture.h"
#include "shell/MainWindow.h"
#include "tabs/FontSizeSlider.h"
#include "tabs/MyPushButton.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QSlider>
#include <QStatusBar>
#include <QTableWidget>

#include <algorithm>
#include <array>
#include <optional>

namespace TabDrill {

namespace {

// The panel built last.
struct State {
    QPointer<MainWindow> mw;
    QPointer<QFrame> frame;
    QPointer<QSlider> slider;
    QPointer<QLabel> label2;
    // The card on show, its side and the deck's ratios; the panel shows
    // what the session holds.
    std::optional<My::DrillSession> session;
    // RIGHT and WRONG live for the whole run; only the newest panel listens.
    QMetaObject::Connection rightClicks;
    QMetaObject::Connection wrongClicks;
};

State state;

QString label2Style(int pixels)
{
    return QStringLiteral("font:%1px; Arial; text-align: left;padding: 5 10 5 10; border-style: solid; "
                          "border-color: blue; border-width: 1px; min-height:20; min-width:5")
        .arg(pixels);
}

// The label lays its whole text out several times over for every card it
// shows (its size hints, the scroll area's height for its width, each
// paint), at about 170 ms a mebibyte each time: a card of a few mebibytes
// froze the window for seconds at every showing. Some six pages' worth is
// shown; a longer text is shown by its start and an ellipsis, and the card
// keeps it whole.
constexpr int shownLength = 16384;

QString shownPart(const QString& text)
{
    if (text.size() <= shownLength)
        return text;
    const QString part = TextCut::first(text, shownLength);
    return part.size() == text.size() ? text : part + QChar(0x2026);
}

// RIGHT and WRONG stay in the status bar after the Help command has replaced
// the study tabs; then there is no card on show to score, and the panel and
// table they would write into are gone.
bool cardOnShow()
{
    if (!state.mw || !state.frame || !state.mw->flashcards)
        return false;
    const QWidget* centre = state.mw->centralWidget();
    const int r = state.session ? state.session->card() : -1;
    return centre && centre->isAncestorOf(state.frame) && r >= 0 && r < int(state.mw->flashcards->size());
}

// Puts the six controls at the right-hand end of the status bar, in order,
// each once, all visible. Left alone when they already stand there, so the
// keyboard focus stays where it is.
void placeControls(MainWindow& mw)
{
    const std::array<QWidget*, 6> controls{
        mw.Label1, mw.Label2, mw.Button1, mw.Button2, mw.AdjustmentWidgetLabel, mw.AdjustmentWidget};
    // Only taking a control out of the status bar hides it.
    const bool placed = std::all_of(controls.begin(), controls.end(),
        [&](QWidget* control) { return control->parentWidget() == mw.statusbar && !control->isHidden(); });
    if (!placed) {
        for (QWidget* control : controls)
            mw.statusbar->removeWidget(control);
        for (QWidget* control : controls)
            mw.statusbar->addPermanentWidget(control);
    }
    for (QWidget* control : controls)
        control->show();
}

}

QFrame* Main(MainWindow& mw)
{
    state.mw = &mw;
    state.session.emplace(*mw.flashcards);

    QObject::disconnect(state.rightClicks);
    QObject::disconnect(state.wrongClicks);
    state.rightClicks = QObject::connect(mw.Button1, &QPushButton::clicked, &Button1Clicked);
    state.wrongClicks = QObject::connect(mw.Button2, &QPushButton::clicked, &Button2Clicked);

    state.frame = new QFrame();
    state.slider = makeFontSizeSlider(20, 10, 200, &slider_valuechange);

    mw.label1 = new QLabel();
    mw.label1->setWordWrap(true);
    mw.label1_StyleSheet = QStringLiteral("min-height:%1;border-style: solid; border-color: red; border-width: 0px;")
                               .arg(mw.height() / 3);
    mw.label1->setStyleSheet(mw.label1_StyleSheet);

    state.label2 = new QLabel();
    state.label2->setWordWrap(true);
    // A card shows as it was written: "2<3", "&amp;" and "<b>" are the
    // user's own characters, and a line feed breaks the line.
    state.label2->setTextFormat(Qt::PlainText);
    state.label2->setStyleSheet(label2Style(state.slider->value()));
    // Replaces, and deletes, the label of the panel before.
    mw.TabDrill_ScrollArea->setWidget(state.label2);

    auto* next = new My::QPushButton(QStringLiteral("NEXT"));
    QObject::connect(next, &QPushButton::clicked, &MainButtonClicked);
    QObject::connect(next, &My::QPushButton::nextPressed, &MainButtonClicked);
    QObject::connect(next, &My::QPushButton::rightPressed, &Button1Clicked);
    QObject::connect(next, &My::QPushButton::wrongPressed, &Button2Clicked);
    next->setStyleSheet(QStringLiteral(
        "font: 18px Arial; text-align: left;padding: 5px 10px 5px 10px; min-height:30px; min-width:30px; "
        "border-style: solid; border-color: red; border-width: 3px;"));

    auto* grid = new QGridLayout();
    grid->addWidget(state.slider, 0, 0);
    if (imagesfound(mw)) {
        grid->addWidget(mw.label1, 1, 0, Qt::AlignHCenter);
        grid->setRowStretch(1, 3);
        grid->addWidget(mw.TabDrill_ScrollArea, 2, 0, Qt::AlignHCenter);
        grid->setRowStretch(2, 2);
    } else {
        // Still kept up to date, never shown; it ends with the panel.
        mw.label1->setParent(state.frame);
        mw.label1->hide();
        grid->addWidget(mw.TabDrill_ScrollArea, 2, 0, Qt::AlignHCenter);
    }
    grid->addWidget(next, 3, 0, Qt::AlignJustify);

    MySetLayout();
    mw.Label2->setText(state.session->scoreLine());
    placeControls(mw);

    state.frame->setLayout(grid);
    return state.frame;
}

void MySetLayout()
{
    MainWindow& mw = *state.mw;
    My::DrillSession& session = *state.session;
    const bool newCard = session.seekinganswer();
    session.next(mw.AdjustmentWidget->text());
    mw.r = session.card();
    if (newCard) {
        const QString& picture = (*mw.flashcards)[size_t(session.card())][CardField::PicturePath];
        if (picture.isEmpty())
            mw.label1->setText(QStringLiteral(" "));
        else
            mw.label1->setPixmap(CardPicture::load(picture, mw.flashcardsfile.value_or(QString()), mw.height() / 3));
    }
    state.label2->setText(shownPart(session.shownText()));
}

void MainButtonClicked()
{
    if (!cardOnShow())
        return;
    MySetLayout();
    state.mw->Label2->setText(state.session->scoreLine());
    placeControls(*state.mw);
}

void Button1Clicked()
{
    if (cardOnShow() && state.session->seekinganswer())
        Update(state.session->card(), CardField::RightCount);
}

void Button2Clicked()
{
    if (cardOnShow() && state.session->seekinganswer())
        Update(state.session->card(), CardField::WrongCount);
}

void Update(int r, int c)
{
    MainWindow& mw = *state.mw;
    state.session->count(r, c);
    // The LIST panel checks the new item at once and writes it to the deck.
    // A row whose items are still to come gets them from the deck.
    if (mw.TabList_Panel && mw.TabList_Panel->item(r, c))
        mw.TabList_Panel->setItem(r, c, new QTableWidgetItem((*mw.flashcards)[size_t(r)][size_t(c)]));
    MainButtonClicked();
}

void cardChanged(int r)
{
    if (state.mw && state.mw->flashcards && state.session)
        state.session->recount(r);
}

void slider_valuechange()
{
    if (state.slider && state.label2)
        state.label2->setStyleSheet(label2Style(state.slider->value()));
}

bool imagesfound(const MainWindow& mw)
{
    return std::any_of(mw.flashcards->begin(), mw.flashcards->end(),
        [](const Card& card) { return !card[CardField::PicturePath].isEmpty(); });
}

}
