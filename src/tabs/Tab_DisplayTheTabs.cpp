#include "tabs/Tab_DisplayTheTabs.h"

#include "shell/MainWindow.h"
#include "tabs/TabDrill.h"
#include "tabs/TabHelp.h"
#include "tabs/TabList.h"

#include <QFrame>
#include <QPointer>
#include <QScrollArea>
#include <QTabWidget>

namespace Tab_DisplayTheTabs {

namespace {

struct State {
    QPointer<QTabWidget> DisplayFlashCards_tabwidget;
};

State state;

}

void Main(MainWindow& mw)
{
    // In the centre at once, still empty; the window keeps the drill scroll
    // area out of the centre that goes, for the new drill panel to take over.
    state.DisplayFlashCards_tabwidget = new QTabWidget();
    mw.SetCentralWidget(state.DisplayFlashCards_tabwidget);

    QFrame* drill = TabDrill::Main(mw);
    QFrame* list = TabList::Main(mw);
    QFrame* help = TabHelp::Main(mw);
    state.DisplayFlashCards_tabwidget->addTab(drill, QStringLiteral("DRILL"));
    state.DisplayFlashCards_tabwidget->addTab(list, QStringLiteral("LIST"));
    state.DisplayFlashCards_tabwidget->addTab(help, QStringLiteral("HELP"));
    TabList::finishAfterPaintOf(mw.TabDrill_ScrollArea->widget());
}

}
