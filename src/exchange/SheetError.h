#pragma once

#include <stdexcept>

// A spreadsheet that cannot be read, and why. Thrown only inside the .xlsx
// and .ods readers, whose entry points return it as a Result.
class SheetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
