#pragma once

// One XML part of a spreadsheet package, streamed through QXmlStreamReader as
// it inflates, so that a large sheet is never held whole. A part that
// declares a document type (the door to entity tricks), nests deeper than any
// program writes, or is not well-formed is refused with SheetError, naming the
// part and the line.

#include <QString>

#include <functional>

class QXmlStreamReader;

namespace docx {
class Package;
}

// Hands each token of the part to `onToken`, the reader standing on it.
void readXmlPart(
    docx::Package& package, const QString& partName, const std::function<void(QXmlStreamReader&)>& onToken);
