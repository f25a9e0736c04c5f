#pragma once

#include "core/Result.h"
#include "objectstream/SettingsMap.h"

#include <QString>

namespace ConfigFile {

// Writes the whole map; the old file stays whole if the write fails.
Result<void> save(const QString& path, const SettingsMap& map);

// Reads the map; the reason says why a file cannot be read or is malformed.
Result<SettingsMap> load(const QString& path);

}
