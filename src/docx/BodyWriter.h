#pragma once

#include "docx/DocxBody.h"
#include "docx/DocxNamespaces.h"

namespace docx {

// A body as a walk makes it, event by event.
class BodyWriter {
public:
    void record(EventKind kind, int a = 0, int b = 0) { body.events.append(Event{kind, a, b}); }
    // UTF-8 text; text that follows on from the last Text event joins it.
    void appendText(Utf8 text);
    // A picture at this place: `part` names it in the package, empty when
    // it is missing there.
    void appendPicture(const QString& part);

    Body body;
};

}
