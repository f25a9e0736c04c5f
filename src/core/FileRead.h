#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QString>

// The whole file at `path`, read into memory rather than mapped: a mapped
// file that another program shortens while we read it would end the
// process. The reason is the system's, or that the file is too large to
// hold or there is not enough memory for it; nothing is thrown.
Result<QByteArray> readFileWhole(const QString& path);
