// The menu handlers of MainWindow but Open and Save, which are in
// DeckActions.cpp.

#include "commands/CreateFlashcards.h"
#include "shell/MainWindow.h"
#include "shell/Seam.h"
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

void MainWindow::ActionExit()
{
    close();
}

void MainWindow::ActionAbout()
{
    Seam::showMessageBox({iconid, QMessageBox::Information, QStringLiteral("Quillory version 1.0"),
        QStringLiteral("This program is downloadable from ") + Quillorywebsite, QString(), QString()});
}
