#pragma once

#include <QString>

#include <functional>

namespace docx {

class Document;

// Converts the document to HTML and hands the text over in pieces, in order.
// Each table row starts with "<tr", each picture is an <img> whose source is
// an inline "data:image/<type>;base64," URL, and the document's own text is
// escaped, so neither can ever come from what the document says. Throws
// DocxError.
//
// A reader that wants to know only where the pictures stand, not what they
// hold, asks for their sources without the bytes: each <img> then still
// begins its source with "data:image/<type>;base64," but nothing follows,
// and no picture part is inflated a second time after the extraction.
enum class PictureBytes { Included, Omitted };
void writeHtml(Document& document, const std::function<void(const QString&)>& consume,
    PictureBytes bytes = PictureBytes::Included);

}
