#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Replaces the file at `path` with the bytes `encode` gives, as one step: the
// bytes go to a temporary file beside it which then takes the file's place,
// so a write that fails part-way leaves the old file whole. The reason is
// the system's, or what `encode` threw (out of memory, a stream too large):
// nothing thrown gets past here, and the file is then not touched.
Result<void> writeFileWhole(const QString& path, const std::function<QByteArray()>& encode);
