#pragma once

// The pictures of an exported deck, copied beside the written file into the
// folder its references point into. A picture is copied once however many
// cards show it; a name already taken by another picture gets a number. What
// was copied is taken away again when the export fails.

#include "core/Result.h"
#include "exchange/Format.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace Formats {

class PictureCopies {
public:
    explicit PictureCopies(const WriteTarget& target);
    ~PictureCopies();
    PictureCopies(const PictureCopies&) = delete;
    PictureCopies& operator=(const PictureCopies&) = delete;

    struct Copy {
        QString fileName; // its name in the media folder
        QString reference; // how the written file names it
    };
    // The copy of the picture a card stores (its picture field). Without a
    // media folder nothing is copied and the reference is the file where it
    // stands.
    Result<Copy> of(const QString& stored);

    // The export succeeded: the copies stay.
    void keep()
    {
        m_made.clear();
        m_madeFolder.clear();
    }

private:
    Result<QString> copied(const QString& source);

    const WriteTarget& m_target;
    QHash<QString, QString> m_names; // source path -> name in the folder
    QStringList m_made; // files copied here, to take away on failure
    QString m_madeFolder; // the media folder, when it was made here
};

}
