// The Open and Save commands of the menu "Flashcards".

#include "app/MainWindow.h"
#include "app/Seam.h"
#include "deck/OpenFlashcards.h"
#include "deck/core/DeckFile.h"
#include "study/Tab_DisplayTheTabs.h"

void MainWindow::ActionOpenFlashcards()
{
    if (OpenFlashcards::Open(*this))
        Tab_DisplayTheTabs::Main(*this);
}

void MainWindow::ActionSaveFlashcards()
{
    QString error;
    if (flashcards && flashcardsfile && DeckFile::write(*flashcardsfile, *flashcards, error))
        return;
    Seam::showMessageBox({iconid, QMessageBox::Critical, QStringLiteral("Save"), QStringLiteral("FAILURE"),
                          QStringLiteral("Nothing saved\n\nYou need to Open a flashcards file before you can save it"),
                          QString()});
}
