#pragma once

#include "core/Result.h"
#include "docx/DocxError.h"

#include <QString>

#include <stdexcept>

// A spreadsheet that cannot be read, and why. Thrown only inside the .xlsx
// and .ods readers, whose entry points return it as a Result.
class SheetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The boundary of both readers: what `read` gives, or why the spreadsheet or
// its package could not be read.
template <typename Read> auto sheetResult(Read read) -> Result<decltype(read())>
{
    try {
        return read();
    } catch (const SheetError& error) {
        return Failure(QString::fromStdString(error.what()));
    } catch (const docx::DocxError& error) {
        return Failure(QString::fromStdString(error.what()));
    }
}
