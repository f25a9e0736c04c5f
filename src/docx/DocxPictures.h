#pragma once

#include "docx/DocxLimits.h"
#include "docx/HardLink.h"

#include <QString>

namespace docx {

class Document;

// How the pictures reach the disk: at most `maxBytes` written, and `link`
// to give a written picture a further name.
struct PictureWriting {
    qint64 maxBytes = limits::maxWrittenBytes;
    bool (*link)(const QString& existing, const QString& newName) = hardLink;
};

// Writes the document's pictures into `folder`: for the n-th stretch of the
// body that holds a picture, the bytes of its first picture, unchanged, as
// image<n>.jpeg. A stretch runs from one table row's start to the next (the
// first from the start of the body), the way the HTML is cut into pieces, so
// the numbers match. A picture whose part is missing uses up its number and
// writes nothing. A part that several stretches use is written once; its
// further names are links to it, or copies where links are refused, and
// copies count against the limit like any write. A file that fails on the
// way, its part damaged or the disk full, is removed again: nothing cut
// short or unverified stays. Throws DocxError, WriteError when a file
// cannot be written.
void extractPictures(Document& document, const QString& folder, const PictureWriting& writing = {});

}
