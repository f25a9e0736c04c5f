#pragma once

// The table of every format cards come in from or go out to. Create, the
// command line's create, update, import, show and export all pick their
// format here, by the name the user gives or by the file's extension.

#include "exchange/Format.h"

#include <vector>

namespace Formats {

// Every format, in the order the help lists them.
const std::vector<const Format*>& all();

// The format called `name`, or null.
const Format* byName(const QString& name);

// The format of the file at `path` by its extension, asking the formats that
// share an extension to recognise the file's first bytes, and for a name no
// format claims, every format that recognises content; null when none claims
// it. Only formats that have `what` are asked.
enum class Need { Document, Cards, Write };
const Format* forFile(const QString& path, Need what);

// Whether the format has `what`.
bool offers(const Format& format, Need what);

// The cards of the document at `path`, read by the format its extension
// names, as `target` says. A name no format claims is read by the first
// document format (.docx), as Create always read it, and a failure then
// names the extensions that are known.
Result<Deck> readDocument(const QString& path, const DocumentTarget& target);

// The extensions of the formats that have `what`, as "*.docx *.odt", for a
// file dialog's filter and for messages.
QString patterns(Need what);

}
