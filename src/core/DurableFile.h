#pragma once

// The steps a replacement that survives a kill and a power cut is made of:
// a file forced to the disk, a name that takes another's place in one step,
// a folder's entries forced to the disk. Windows and elsewhere differ in
// each; both branches are here.

#include <QString>

class QFileDevice;

namespace DurableFile {

// Forces what was written to `file` (open) onto the disk. False with the
// system's reason in `reason`.
bool sync(QFileDevice& file, QString& reason);

// Forces the entries of `folder` (names made, renamed, removed) onto the
// disk. Where the system offers no such step it does nothing.
void syncFolder(const QString& folder);

// Gives `from` the name `to` in one step, replacing a file at `to`. False
// with the system's reason in `reason`.
bool rename(const QString& from, const QString& to, QString& reason);

// Takes away whatever stands at `path`: a file, a link (never what it
// points to), or a folder with everything in it, links inside removed as
// links. True when nothing stands there afterwards.
bool removeAnything(const QString& path);

// Whether anything, a dangling link included, stands at `path`.
bool standsAt(const QString& path);

}
