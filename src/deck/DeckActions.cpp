// The Open and Save commands of the menu "Flashcards".

#include "app/MainWindow.h"
#include "app/Seam.h"
#include "deck/OpenFlashcards.h"
#include "deck/core/DeckFile.h"
#include "study/Tab_DisplayTheTabs.h"

#include <QDir>
#include <QFileInfo>

void MainWindow::ActionOpenFlashcards()
{
    if (OpenFlashcards::Open(*this))
        Tab_DisplayTheTabs::Main(*this);
}

void MainWindow::OpenFlashcardsFromCommandLine(const QString& argument)
{
    // As Open's dialog would return it: absolute, with "/".
    const QString path = QDir::fromNativeSeparators(QFileInfo(argument).absoluteFilePath());
    if (OpenFlashcards::OpenPath(*this, path))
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
