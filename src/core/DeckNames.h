#pragma once

// The names on disk that decks, documents and picture folders follow. A deck
// "Verbs.flashcards" made from "Verbs.docx" keeps its pictures in
// Quillory_images/Verbs.flashcards_images beside it; existing decks, their
// folders and the help text all depend on these names.

#include <QString>

namespace DeckNames {

inline QString documentSuffix()
{
    return QStringLiteral(".docx");
}
inline QString deckSuffix()
{
    return QStringLiteral(".flashcards");
}
// The folder beside the decks that holds one picture folder per deck.
inline QString pictureFolders()
{
    return QStringLiteral("Quillory_images");
}
inline QString pictureFolderSuffix()
{
    return QStringLiteral(".flashcards_images");
}

// The picture folder of the deck named `deckName` (its file name less the
// deck suffix) in `directory` ("/" separators, no trailing "/").
QString pictureFolder(const QString& directory, const QString& deckName);

// The picture folder of a deck file, whatever the document was called.
QString pictureFolderOfDeck(const QString& deckFile);

}
