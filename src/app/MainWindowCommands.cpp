// Menu commands whose work lives in the feature modules.

#include "app/MainWindow.h"
#include "study/TabHelp.h"

#include <QFrame>

void MainWindow::ActionCreateFlashcards()
{
}

void MainWindow::ActionHelp()
{
    SetCentralWidget(TabHelp::Main(*this));
}
