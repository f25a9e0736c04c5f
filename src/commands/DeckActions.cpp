// The Open and Save commands of the menu "Flashcards".

#include "commands/OpenFlashcards.h"
#include "core/Platform.h"
#include "shell/MainWindow.h"
#include "shell/Seam.h"
#include "storage/DeckFile.h"
#include "tabs/Tab_DisplayTheTabs.h"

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

namespace {

// Whether to write over a deck another program changed since it was opened
// or saved here. Either way the scores stay in memory.
bool saveOverOtherWriter(MainWindow& mw)
{
    return Seam::ask({{mw.iconid, QMessageBox::Warning, QStringLiteral("Save"),
                          QStringLiteral("The deck was changed by another program since you opened it."),
                          Platform::nativePath(*mw.flashcardsfile, Platform::current()), QString()},
        QStringLiteral("Save anyway"), QStringLiteral("Cancel")});
}

}

void MainWindow::ActionSaveFlashcards()
{
    QString informative = QStringLiteral("Nothing saved\n\nYou need to Open a flashcards file before you can save it");
    if (flashcards && flashcardsfile) {
        if (stampOfDeck(*flashcardsfile) != flashcardsfileStamp && !saveOverOtherWriter(*this))
            return;
        const Result<void> written = DeckFile::write(*flashcardsfile, *flashcards, DeckReplacement::windowWaitMs);
        if (written) {
            flashcardsfileStamp = stampOfDeck(*flashcardsfile);
            return;
        }
        // The fixed texts stay; the system's reason follows them.
        informative += QStringLiteral("\n\n") + written.reason();
    }
    Seam::showMessageBox(
        {iconid, QMessageBox::Critical, QStringLiteral("Save"), QStringLiteral("FAILURE"), informative, QString()});
}
