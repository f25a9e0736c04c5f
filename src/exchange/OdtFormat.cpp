/*
 * Reads the cards of an OpenDocument text document by handing its path and the target's picture
 * folder, style, progress and writtenTo to DocumentCards with OpenDocument markup.
 */
#include "exchange/DocumentCards.h"
#include "exchange/Format.h"

namespace Formats {

namespace {

Result<Deck> readOdt(const QString& path, const DocumentTarget& target)
{
    return DocumentCards::read(
        path, target.pictureFolder, target.style, target.progress, target.writtenTo, docx::Markup::OpenDocument);
}

}

extern const Format odtFormat;
const Format odtFormat{
    "odt", {QStringLiteral("odt")}, "an OpenDocument text document whose tables hold the cards", readOdt};

}
