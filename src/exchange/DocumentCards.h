#pragma once

// The rows-to-cards rule of Create: a document's table rows become cards,
// and its pictures go into the deck's picture folder. The window's Create,
// the command line and the benchmarks all make their decks here.

#include "core/Card.h"
#include "core/Platform.h"
#include "core/Result.h"
#include "docx/DocxDocument.h"

#include <QString>

#include <functional>

namespace DocumentCards {

// Called once as each table starts (rowsDone 0) and once after each of its
// rows; `table` counts from 0 in document order.
using Progress = std::function<void(int table, qint64 rowsDone, qint64 rows)>;

// The file name less its extension when a document format reads that
// extension, in any case ("Verbs.odt" and "Verbs.DOCX" give "Verbs"), and
// otherwise less its last five characters, whatever they are, as Create has
// always cut its .docx names.
QString baseName(const QString& fileName);
// Where Create puts the deck and the pictures of the document `fileName`
// for a deck directory `directory` ("/" separators, no trailing "/").
QString deckFile(const QString& directory, const QString& fileName);
QString pictureFolder(const QString& directory, const QString& fileName);

// Rebuilds `pictureFolder` from the document's pictures, then reads every
// table row into a card: a row of two cells gives question and answer, a row
// of three adds the picture of that row (stored in `style`'s path form), any
// other row gives none but still counts in the row numbering. A document
// without any table, or one that cannot be read, gives the reason; a picture
// that cannot be written gives the system's reason and names the file. On
// any failure the picture folder is gone again. Given `writtenTo`, the
// pictures are written there, to take the picture folder's place later
// (DeckReplacement), and the cards name them in the picture folder.
// `markup` says which kind of package the document is.
Result<Deck> read(const QString& documentPath, const QString& pictureFolder, Platform::Style style,
    const Progress& progress = {}, const QString& writtenTo = QString(),
    docx::Markup markup = docx::Markup::Wordprocessing);

}
