#include "app/core/ConfigFile.h"

#include "core/FileWrite.h"
#include "objectstream/ObjectStream.h"

#include <QFile>

namespace ConfigFile {

Result<void> save(const QString& path, const SettingsMap& map)
{
    return writeFileWhole(path, [&map] { return objectstream::writeSettings(map); });
}

Result<SettingsMap> load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{file.errorString()};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Failure{file.errorString()};
    SettingsMap map;
    QString error;
    if (!objectstream::readSettings(bytes, map, error))
        return Failure{error};
    return map;
}

}
