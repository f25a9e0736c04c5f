#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// Replaces the file at `path` with `bytes` as one step: the bytes go to a
// temporary file beside it which then takes the file's place, so a write that
// fails part-way leaves the old file whole. On failure returns false and sets
// `error` to the system's reason.
bool writeFileWhole(const QString& path, const QByteArray& bytes, QString& error);

// Writes all of `bytes` to a device opened Unbuffered. A system that runs out
// of space part way through a write writes what fits and says why only at
// the next write, so a short write is followed by another: the device's
// errorString() then holds the system's reason. Buffered, a file would take
// the bytes without a word and fail only when flushed, where QSaveFile does
// not notice and commits the truncated file.
bool writeAll(QIODevice& device, const QByteArray& bytes);
