#include "core/DeckNames.h"

#include <QFileInfo>

namespace DeckNames {

QString pictureFolder(const QString& directory, const QString& deckName)
{
    return directory + QLatin1Char('/') + pictureFolders() + QLatin1Char('/') + deckName + pictureFolderSuffix();
}

QString pictureFolderOfDeck(const QString& deckFile)
{
    // A path given whole is kept as it is written, as the cards store it.
    const QString path = QFileInfo(deckFile).isAbsolute() ? deckFile : QFileInfo(deckFile).absoluteFilePath();
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    QString name = path.mid(slash + 1);
    if (name.endsWith(deckSuffix()))
        name.chop(deckSuffix().size());
    return pictureFolder(path.left(slash), name);
}

}
