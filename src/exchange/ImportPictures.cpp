/*
 * Walks the deck, copying each picture file a card names into writtenTo under a numbered name and
 * pointing the card at that copy inside pictureFolder. A hash keyed by absolute path means a file
 * named by several cards is copied once. The first picture that is missing or cannot be copied
 * ends the walk, and cards before it have already been rewritten in place.
 */
#include "exchange/ImportPictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace ImportPictures {

Result<void> copy(Deck& deck, const QString& pictureFolder, const QString& writtenTo, Platform::Style style)
{
    QHash<QString, QString> copied; // each source file and its name in the folder
    for (std::size_t i = 0; i < deck.size(); ++i) {
        QString& picture = deck[i][CardField::PicturePath];
        if (picture.isEmpty())
            continue;
        const QFileInfo source(picture);
        const QString key = source.absoluteFilePath();
        auto known = copied.constFind(key);
        if (known == copied.constEnd()) {
            if (!source.isFile())
                return Failure(QStringLiteral("card %1: the picture \"%2\" is not there").arg(i + 1).arg(picture));
            const QString suffix = source.suffix().toLower();
            // With two files already copied, a third source photo.JPG becomes image3.jpg.
            const QString name = QStringLiteral("image%1").arg(copied.size() + 1)
                + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
            if (!QDir().mkpath(writtenTo))
                return Failure(QStringLiteral("cannot make the folder"), writtenTo);
            QFile file(key);
            const QString target = writtenTo + QLatin1Char('/') + name;
            if (!file.copy(target)) {
                const QString reason = file.errorString();
                if (!source.isReadable())
                    return Failure(QStringLiteral("card %1: the picture \"%2\" cannot be read: %3")
                                       .arg(i + 1)
                                       .arg(picture, reason));
                return Failure(reason, target);
            }
            known = copied.insert(key, name);
        }
        // A repeated file reuses the name of its first copy.
        picture = Platform::nativePath(pictureFolder + QLatin1Char('/') + *known, style);
    }
    return {};
}

}
