// Menu commands whose work lives in the feature modules.

#include "commands/CreateFlashcards.h"
#include "shell/MainWindow.h"
#include "tabs/TabHelp.h"

#include <QFrame>

void MainWindow::ActionCreateFlashcards()
{
    CreateFlashcards::Load(*this);
}

void MainWindow::ActionHelp()
{
    SetCentralWidget(TabHelp::Main(*this));
}
