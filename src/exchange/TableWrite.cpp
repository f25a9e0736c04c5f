/*
 * Writes a deck through a format's writer; given a media folder, each picture is first copied
 * there and the picture column rewritten to name the copy.
 */
#include "exchange/TableWrite.h"

#include "exchange/PictureCopies.h"

namespace Formats {

Result<void> writeTable(const Deck& deck, WriteTarget& target, void (*write)(const Deck&, ByteSink&))
{
    if (target.mediaFolder.isEmpty()) {
        write(deck, target.out);
        return {};
    }
    PictureCopies pictures(target);
    Deck exported = deck;
    for (std::size_t i = 0; i < exported.size(); ++i) {
        QString& picture = exported[i][CardField::PicturePath];
        if (picture.isEmpty())
            continue;
        const Result<PictureCopies::Copy> copy = pictures.of(picture);
        if (!copy)
            return Failure(QStringLiteral("card %1: %2").arg(i + 1).arg(copy.reason()), copy.unwritable());
        picture = copy.value().reference;
    }
    write(exported, target.out);
    // keep is reached only after the write; a failed copy returns before it.
    pictures.keep();
    return {};
}

}
