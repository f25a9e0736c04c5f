#include "deck/core/DeckFile.h"

#include "core/FileWrite.h"
#include "objectstream/ObjectStream.h"

#include <QFile>

#include <limits>

namespace DeckFile {

ReadStatus read(const QString& path, Deck& deck, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return ReadStatus::Unreadable;
    }
    // Read into memory rather than mapped: a mapped file that another
    // program shortens while we read it would end the process.
    if (file.size() > std::numeric_limits<int>::max()) {
        error = QStringLiteral("the file is too large");
        return ReadStatus::Unreadable;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return ReadStatus::Unreadable;
    }
    return objectstream::readDeck(bytes, deck, error) ? ReadStatus::Ok : ReadStatus::NotADeck;
}

bool write(const QString& path, const Deck& deck, QString& error)
{
    return writeFileWhole(path, objectstream::writeDeck(deck), error);
}

}
