#pragma once

#include <stdexcept>

namespace docx {

// Every way a document can fail to read: not a package, a part missing or
// malformed, a limit passed, a picture folder that cannot be prepared. The
// Create command treats them all as one case, so one type carries them.
class DocxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}
