/*
 * Registers the docx format as a document reader that passes every DocumentTarget field on to
 * DocumentCards::read and keeps its default Wordprocessing markup.
 */
#include "exchange/DocumentCards.h"
#include "exchange/Format.h"

namespace Formats {

namespace {

Result<Deck> readDocx(const QString& path, const DocumentTarget& target)
{
    return DocumentCards::read(path, target.pictureFolder, target.style, target.progress, target.writtenTo);
}

}

extern const Format docxFormat;
const Format docxFormat{
    "docx", {QStringLiteral("docx")}, "a word-processing document whose tables hold the cards", readDocx};

}
