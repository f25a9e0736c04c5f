#pragma once

#include "docx/DocxBody.h"

namespace docx {

class Package;

// Walks the package's main part once, on the calling thread, and returns
// its body as events. Throws DocxError for a malformed part or one past the
// limits.
Body walkBody(Package& package);

}
