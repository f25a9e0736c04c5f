#pragma once

#include "docx/DocxBody.h"

namespace docx {

class Package;

// Walks the content part of an OpenDocument text package once and returns
// its body as the same events a .docx walk makes, so that tables, HTML and
// pictures come out of either by one rule. A covered cell below a cell
// spanning rows reads as a merged continuation, a covered cell beside one
// spanning columns is part of it; nested tables are flattened into their
// cell; tracked deletions, notes, comments and list labels are left out, and
// only the first picture of a frame counts. Throws DocxError for a missing or
// malformed part or one past the limits.
Body walkOdtBody(Package& package);

}
