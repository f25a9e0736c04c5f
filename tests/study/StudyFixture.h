#pragma once

// Builds the study view over a deck in a real window, the way a successful
// Open does, and finds the widgets a test drives.

#include "shell/MainWindow.h"
#include "tabs/MyPushButton.h"
#include "tabs/Tab_DisplayTheTabs.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>

inline Card card(const QString& question, const QString& right = QStringLiteral("0"),
    const QString& wrong = QStringLiteral("0"), const QString& picture = QString())
{
    return Card{question, question + QStringLiteral(" answer"), right, wrong, picture};
}

// Cards "q0", "q1", ... never answered.
inline Deck deckOf(int cards)
{
    Deck deck;
    for (int i = 0; i < cards; ++i)
        deck.push_back(card(QStringLiteral("q%1").arg(i)));
    return deck;
}

inline void showDeck(MainWindow& mw, const Deck& deck, const QString& file = QStringLiteral("/decks/test.flashcards"))
{
    mw.flashcards = deck;
    mw.flashcardsfile = file;
    Tab_DisplayTheTabs::Main(mw);
}

inline QTabWidget* studyTabs(MainWindow& mw)
{
    return qobject_cast<QTabWidget*>(mw.centralWidget());
}

inline My::QPushButton* nextButton(MainWindow& mw)
{
    return studyTabs(mw)->widget(0)->findChild<My::QPushButton*>();
}

// The drill panel's question or answer.
inline QString shownText(MainWindow& mw)
{
    return qobject_cast<QLabel*>(mw.TabDrill_ScrollArea->widget())->text();
}

inline const QString& count(MainWindow& mw, int card, int field)
{
    return (*mw.flashcards)[size_t(card)][size_t(field)];
}

// How often `widget` stands in `layout`, nested layouts included.
inline int placements(QLayout* layout, QWidget* widget)
{
    int found = 0;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget)
            ++found;
        else if (item->layout())
            found += placements(item->layout(), widget);
    }
    return found;
}

// The six study controls stand once each in the status bar, visible, from
// left to right in their order, at its right-hand end.
inline bool controlsPlaced(MainWindow& mw)
{
    const QList<QWidget*> controls{
        mw.Label1, mw.Label2, mw.Button1, mw.Button2, mw.AdjustmentWidgetLabel, mw.AdjustmentWidget};
    mw.statusbar->layout()->activate();
    int left = -1;
    for (QWidget* control : controls) {
        if (placements(mw.statusbar->layout(), control) != 1 || !control->isVisibleTo(mw.statusbar)
            || control->geometry().left() <= left)
            return false;
        left = control->geometry().left();
    }
    return mw.AdjustmentWidget->geometry().right() > mw.statusbar->width() - 40;
}
