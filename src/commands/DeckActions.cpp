// The Open and Save commands of the menu "Flashcards".

#include "shell/MainWindow.h"
#include "shell/Seam.h"
#include "commands/OpenFlashcards.h"
#include "storage/DeckFile.h"
#include "tabs/Tab_DisplayTheTabs.h"

void MainWindow::ActionOpenFlashcards()
{
    if (OpenFlashcards::Open(*this))
        Tab_DisplayTheTabs::Main(*this);
}

void MainWindow::ActionSaveFlashcards()
{
    QString informative = QStringLiteral("Nothing saved\n\nYou need to Open a flashcards file before you can save it");
    if (flashcards && flashcardsfile) {
        const Result<void> written = DeckFile::write(*flashcardsfile, *flashcards);
        if (written)
            return;
        // The fixed texts stay; the system's reason follows them.
        informative += QStringLiteral("\n\n") + written.reason();
    }
    Seam::showMessageBox({iconid, QMessageBox::Critical, QStringLiteral("Save"), QStringLiteral("FAILURE"), informative,
                          QString()});
}
