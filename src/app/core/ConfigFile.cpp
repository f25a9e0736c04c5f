/*
 * Saves and loads a settings map as one whole file through the object stream encoding. Save hands
 * the encoded bytes to writeFileWhole, and load reads the entire file before decoding it.
 */
#include "app/core/ConfigFile.h"

#include "core/FileWrite.h"
#include "objectstream/ObjectStream.h"

#include <QFile>

namespace ConfigFile {

bool save(const QString& path, const SettingsMap& map)
{
    QString error;
    return writeFileWhole(path, objectstream::writeSettings(map), error);
}

bool load(const QString& path, SettingsMap& map)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // A read that stops partway gives false here, so a cut-off file is never decoded as a shorter
    // map.
    if (file.error() != QFileDevice::NoError)
        return false;
    QString error;
    return objectstream::readSettings(bytes, map, error);
}

}
