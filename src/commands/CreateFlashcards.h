#pragma once

// The Create command: a deck file made from the tables of a .docx document.

#include "core/Card.h"
#include "core/Result.h"

#include <QString>

#include <optional>

class DeckReplacement;
class MainWindow;

namespace CreateFlashcards {

struct ChosenDocument {
    QString path; // as the dialog returned it, with "/" separators
    QString fileName;
    QString directory;
};

// The whole command, run from the menu.
void Load(MainWindow& mw);

// Asks for the document. All three texts are empty when the user cancels.
// No value when the path cannot be split: the user has been told and the
// command ends there.
std::optional<ChosenDocument> GetFileNameViaFileDialog(MainWindow& mw);

// Reads the document into cards when made: the picture folder and map, then
// the tables with one progress bar per table in the status bar. On failure
// `ok` is false and the picture folder is gone again. A document that fails
// to read puts its path on the clipboard and the user is told at once. A
// picture that cannot be written (a full disk) is no fault of the document:
// `picturesWritten` then holds the picture's file and the system's reason,
// for the caller to tell. Given `replacement`, the pictures are written into
// its staging folder, to take the picture folder's place with the new deck;
// the file named is the one the picture was to become.
struct docxobject {
    docxobject(const QString& documentPath, const QString& fileName, MainWindow& mw,
        const DeckReplacement* replacement = nullptr);

    Deck lines;
    bool ok = false;
    Result<void> picturesWritten;
    QString pictureFolder;
};

}
