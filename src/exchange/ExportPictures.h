#pragma once

// The pictures of an export, copied beside the written file for the formats
// that carry them: each picture file once, under its own file name in the
// media folder, a second file of the same name under "name-2.jpeg".

#include "core/Card.h"
#include "core/Result.h"
#include "exchange/Format.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace Formats {

class ExportPictures {
public:
    explicit ExportPictures(const WriteTarget& target);

    // The name in the media folder of the card's picture as stored (resolved
    // against the deck file as Open resolves it), the file copied there the
    // first time; empty for a card without a picture. A picture that cannot
    // be read or copied fails, named in the reason.
    Result<QString> copy(const QString& stored);

private:
    const WriteTarget& m_target;
    QHash<QString, QString> m_copied; // the picture file and its name in the media folder
    QSet<QString> m_names;
};

// The deck with each card's picture field the reference the written file
// gives it (`WriteTarget::mediaReference` + its name in the media folder),
// the pictures copied; the deck as it is when the target has no media
// folder. A failure names the card.
Result<Deck> withExportedPictures(const Deck& deck, const WriteTarget& target);

// Writes the deck through `write`, for a table whose picture column names
// the picture file: as stored for a listing, as copied for an export.
Result<void> writeWithPictures(const Deck& deck, WriteTarget& target, void (*write)(const Deck&, ByteSink&));

}
