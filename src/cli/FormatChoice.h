#pragma once

#include "exchange/Formats.h"

#include <QString>

namespace cli {

// The format `name` names (as --format gives it), or with "auto" the one the
// file's name or content shows, among the formats that have `what`. Throws
// UsageError naming the formats there are.
const Formats::Format& chooseFormat(const QString& name, const QString& file, Formats::Need what);

// The formats that have `what`, one line each with an example, for a
// command's help.
QString formatsHelp(Formats::Need what);

// The documents create and update read, by their names, for their help.
QString documentsHelp();

}
