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
void writeHtml(Document& document, const std::function<void(const QString&)>& consume);

}
