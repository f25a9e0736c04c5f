#pragma once

#include <QString>

// Gives the file at `existing` a further name, `newName`, on the same file
// system, so both names share one copy of the bytes. False where the file
// system or the system refuses (no hard links on FAT, across devices, ...);
// the caller then copies. Qt offers only symbolic links.
bool hardLink(const QString& existing, const QString& newName);
