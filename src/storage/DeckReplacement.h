#pragma once

// The one way a deck file, and with it the deck's picture folder, is
// replaced, by the window and by every command alike:
// - one writer at a time per deck, across processes: a lock file beside the
//   deck ("<deck>.lock"), which a second writer waits for and then refuses
//   with the holder's name;
// - the deck is replaced only by a whole new deck, and the picture folder
//   only by a whole new folder, together: the new ones are written aside
//   ("<deck>.incoming", "<folder>.incoming") and forced to the disk, a
//   marker ("<deck>.replacing") is made, and only then do they take the old
//   ones' places. A failure before the marker leaves the old pair as it was,
//   and nothing new behind;
// - a writer killed at any moment is finished by the next one: with the
//   marker, the new pair is put in place; without it, what was written
//   aside goes. Until then a reader sees the old pair or the new one.

#include "core/Card.h"
#include "core/Result.h"

#include <QString>

#include <memory>

class QLockFile;

class DeckReplacement {
public:
    enum class Pictures { Kept, Replaced };

    // How long a writer waits for another to finish before it gives up.
    static constexpr int commandWaitMs = 60000;
    static constexpr int windowWaitMs = 5000;

    // Becomes the writer of `deckFile`: takes its lock and finishes or
    // clears what a killed writer left. With Pictures::Replaced the new
    // pictures go into stagingFolder() and replace the picture folder on
    // commit(); with Pictures::Kept the folder is not touched.
    static Result<std::unique_ptr<DeckReplacement>> begin(const QString& deckFile, Pictures pictures, int waitMs);

    // Finishes a replacement of `deckFile` that was marked whole and then
    // killed, unless its writer still runs: a reader then sees the new pair.
    static void finishInterrupted(const QString& deckFile);

    // The deck's picture folder: Quillory_images/<deck name less
    // ".flashcards">.flashcards_images beside the deck file.
    static QString pictureFolderOf(const QString& deckFile);

    ~DeckReplacement();
    DeckReplacement(const DeckReplacement&) = delete;
    DeckReplacement& operator=(const DeckReplacement&) = delete;

    const QString& deckFile() const { return m_deckFile; }
    const QString& pictureFolder() const { return m_pictureFolder; }
    // Where the new pictures are written; it need not exist yet.
    const QString& stagingFolder() const { return m_stagingFolder; }
    // A file written below the staging folder, under the name it will have
    // in the picture folder: the name a failure is reported under.
    QString finalName(const QString& written) const;

    // Writes `deck` and puts it, with the new pictures, in place. On failure
    // the reason names the file (unwritable()) and the old pair is whole.
    Result<void> commit(const Deck& deck);

private:
    DeckReplacement(const QString& deckFile, Pictures pictures);

    QString m_deckFile;
    QString m_pictureFolder;
    QString m_stagingFolder;
    Pictures m_pictures;
    bool m_madeImagesFolder = false;
    bool m_committed = false;
    std::unique_ptr<QLockFile> m_lock;
};
