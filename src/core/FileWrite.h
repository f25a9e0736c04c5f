#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// Replaces the file at `path` with the bytes `encode` gives, as one step: the
// bytes go to a temporary file beside it which then takes the file's place,
// so a write that fails part-way leaves the old file whole. The reason is
// the system's, or what `encode` threw (out of memory, a stream too large):
// nothing thrown gets past here, and the file is then not touched.
Result<void> writeFileWhole(const QString& path, const std::function<QByteArray()>& encode);

// Writes the file at `path` anew with the bytes `encode` gives and forces it
// onto the disk: for a file written aside that takes another's place
// afterwards. A file cut short by a failure is removed again.
Result<void> writeFileSynced(const QString& path, const std::function<QByteArray()>& encode);

// Writes all of `bytes` to a device opened Unbuffered: a write the system
// cuts short (a full disk) is followed by another, which fails outright and
// leaves the system's reason in the device's errorString().
bool writeAll(QIODevice& device, const QByteArray& bytes);
