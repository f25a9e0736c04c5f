#pragma once

// The text of a source file that a person or another program wrote: UTF-8
// unless an encoding is named, a byte-order mark dropped: read as a table
// file is read, the whole of it at once.

#include "core/Result.h"

#include <QString>

namespace SourceText {

// The whole text of the file at `path`. `encoding` names a codec
// ("windows-1252"); empty, the bytes must be valid UTF-8, and the line of
// the first that are not is named.
Result<QString> read(const QString& path, const QString& encoding);

// The lines of `text`, whether they end in "\r\n", "\n" or "\r"; the
// line break after the last line adds no empty line.
QStringList lines(const QString& text);

}
