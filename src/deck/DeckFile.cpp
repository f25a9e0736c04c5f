#include "deck/DeckFile.h"

#include "app/FileWrite.h"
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
    // Mapping spares a copy of the whole file; a file that cannot be mapped
    // (a pipe, an empty file) is read the ordinary way.
    QByteArray bytes;
    const qint64 size = file.size();
    if (size > std::numeric_limits<int>::max()) {
        error = QStringLiteral("the file is too large");
        return ReadStatus::Unreadable;
    }
    uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
    if (mapped != nullptr) {
        bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), int(size));
    } else {
        bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            error = file.errorString();
            return ReadStatus::Unreadable;
        }
    }
    return objectstream::readDeck(bytes, deck, error) ? ReadStatus::Ok : ReadStatus::NotADeck;
}

bool write(const QString& path, const Deck& deck, QString& error)
{
    return writeFileWhole(path, objectstream::writeDeck(deck), error);
}

}
