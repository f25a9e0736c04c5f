#pragma once

// The keys of the settings file. Files written by earlier runs hold them, so
// they never change.

#include <QString>

namespace SettingsKeys {

// The directory last used for deck files.
inline QString flashcardsdir()
{
    return QStringLiteral("flashcardsdir");
}
// The directory last used for documents.
inline QString docxfilesdir()
{
    return QStringLiteral("docxfilesdir");
}

}
