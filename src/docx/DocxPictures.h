#pragma once

#include <QString>

namespace docx {

class Document;

// Writes the document's pictures into `folder`: for the n-th stretch of the
// body that holds a picture, the bytes of its first picture, unchanged, as
// image<n>.jpeg. A stretch runs from one table row's start to the next (the
// first from the start of the body), the way the HTML is cut into pieces, so
// the numbers match. A picture whose part is missing uses up its number and
// writes nothing. Throws DocxError, also when a file cannot be written.
void extractPictures(Document& document, const QString& folder);

}
