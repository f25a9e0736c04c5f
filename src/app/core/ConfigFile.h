#pragma once

#include "objectstream/SettingsMap.h"

#include <QString>

namespace ConfigFile {

// Writes the whole map; the old file stays whole if the write fails.
bool save(const QString& path, const SettingsMap& map);

// Reads the map. A file that cannot be read or is malformed gives false and
// leaves `map` untouched.
bool load(const QString& path, SettingsMap& map);

}
