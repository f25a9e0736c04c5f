/*
 * Saves the settings map as one whole serialized file, and loads it by reading the whole file and
 * parsing it.
 */
#include "storage/ConfigFile.h"

#include "core/FileRead.h"
#include "core/FileWrite.h"
#include "objectstream/ObjectStream.h"

namespace ConfigFile {

Result<void> save(const QString& path, const SettingsMap& map)
{
    return writeFileWhole(path, [&map] { return objectstream::writeSettings(map); });
}

Result<SettingsMap> load(const QString& path)
{
    const Result<QByteArray> bytes = readFileWhole(path);
    // The read's reason passes on unchanged; a malformed stream gives the parser's error instead.
    if (!bytes)
        return Failure{bytes.reason()};
    SettingsMap map;
    QString error;
    if (!objectstream::readSettings(bytes.value(), map, error))
        return Failure{error};
    return map;
}

}
