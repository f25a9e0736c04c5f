#pragma once

#include "create/DocxBody.h"

#include <QtGlobal>

namespace docx {

class Package;

// How many bytes one walker reads at least before a second one may start
// on the bytes after it.
constexpr qint64 walkShareBytes = qint64(1) << 20;

// Walks the package's main part once and returns its body as events.
// Throws DocxError for a malformed part or one past the limits.
//
// A large part is shared out between two walkers on two threads: while
// one reads its share, the next starts at a table row boundary after it,
// and its reading is kept only when the first walker, reaching that
// boundary, stands exactly where the second one started. Otherwise the
// first walker reads on through the bytes itself. Either way the body is
// the one a single walker would make.
Body walkBody(Package& package, qint64 shareBytes = walkShareBytes);

}
