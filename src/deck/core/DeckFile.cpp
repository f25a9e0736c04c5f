#include "deck/core/DeckFile.h"

#include "core/FileWrite.h"
#include "objectstream/ObjectStream.h"

#include <QFile>

#include <limits>

namespace DeckFile {

namespace {

Failure unreadable(const QString& reason)
{
    return Failure{QStringLiteral("cannot be read: ") + reason};
}

}

Result<Deck> read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return unreadable(file.errorString());
    // Read into memory rather than mapped: a mapped file that another
    // program shortens while we read it would end the process.
    if (file.size() > std::numeric_limits<int>::max())
        return unreadable(QStringLiteral("the file is too large"));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return unreadable(file.errorString());
    Deck deck;
    QString error;
    if (!objectstream::readDeck(bytes, deck, error))
        return Failure{QStringLiteral("is not a flashcards file: ") + error};
    return deck;
}

Result<void> write(const QString& path, const Deck& deck)
{
    return writeFileWhole(path, [&deck] { return objectstream::writeDeck(deck); });
}

}
