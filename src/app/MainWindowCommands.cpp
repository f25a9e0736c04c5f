// Menu commands whose work lives in the feature modules.

#include "app/MainWindow.h"

void MainWindow::ActionCreateFlashcards()
{
}

void MainWindow::ActionHelp()
{
}
