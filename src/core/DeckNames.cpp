#include "core/DeckNames.h"

#include <QFileInfo>

namespace DeckNames {

QString pictureFolder(const QString& directory, const QString& deckName)
{
    return directory + QLatin1Char('/') + pictureFolders() + QLatin1Char('/') + deckName + pictureFolderSuffix();
}

QString pictureFolderOfDeck(const QString& deckFile)
{
    const QFileInfo deck(QFileInfo(deckFile).absoluteFilePath());
    QString name = deck.fileName();
    if (name.endsWith(deckSuffix()))
        name.chop(deckSuffix().size());
    return pictureFolder(deck.path(), name);
}

}
