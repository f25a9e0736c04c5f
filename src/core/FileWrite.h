#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at `path` with `bytes` as one step: the bytes go to a
// temporary file beside it which then takes the file's place, so a write that
// fails part-way leaves the old file whole. On failure returns false and sets
// `error` to the system's reason.
bool writeFileWhole(const QString& path, const QByteArray& bytes, QString& error);
