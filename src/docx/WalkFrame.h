#pragma once

// What the .docx and .odt walks keep for each open element, and the steps
// they take alike: opening an element's frame, and the tables, rows and
// paragraphs that belong to the body. Inline and allocation-free, as both
// walks run once per element.

#include "docx/DocxError.h"
#include "docx/DocxLimits.h"
#include "docx/DocxNamespaces.h"

namespace docx {

// Flags a frame carries. Bits 4 to 7 and 10 to 15 are each walk's own.
enum WalkFlag : quint16 {
    // Inherited by every descendant:
    Suppressed = 1 << 0, // nothing in it is seen in the text
    TextHidden = 1 << 1, // its text is no cell text, its pictures still count
    InTopTable = 1 << 2, // inside one of the body's tables
    InTopCell = 1 << 3, // inside a cell of one of those tables
    // The element's own:
    TopRow = 1 << 8,
    TopCell = 1 << 9,
};
constexpr quint16 inheritedFlags = 0xff;

// One open element: what it is (`Id`, each walk's own), its depth in
// tables, its flags and where the prefix scope stood before it.
template <typename Id> struct WalkFrame {
    Id id;
    quint8 tableDepth;
    quint16 flags;
    int namespaceMark;
};

// The frame of an element that starts below `parent`, `depth` elements
// deep, with its namespace declarations entered into `scope`. Throws
// DocxError past the depth limit.
template <typename Id, Id (*elementOf)(Ns, Utf8)>
WalkFrame<Id> enterElement(
    const WalkFrame<Id>& parent, int depth, NamespaceScope& scope, const char* qualifiedName, const char** attributes)
{
    if (depth >= limits::maxElementDepth)
        throw DocxError("elements nested too deep");
    const int namespaceMark = scope.mark();
    scope.enter(attributes);
    const QualifiedName name = splitName(qualifiedName);
    return {elementOf(scope.of(name.prefix), name.local), parent.tableDepth, quint16(parent.flags & inheritedFlags),
        namespaceMark};
}

// Whether the paragraphs in `frame` are the body's own: seen, and in a top
// cell or outside every table.
template <typename Frame> bool emitsParagraphs(const Frame& frame)
{
    return !(frame.flags & (Suppressed | TextHidden)) && ((frame.flags & InTopCell) || frame.tableDepth == 0);
}

// Whether `frame` is directly in a top table, not in a table nested there.
template <typename Frame> bool inTopTableItself(const Frame& frame)
{
    return (frame.flags & InTopTable) && frame.tableDepth == 1 && !(frame.flags & Suppressed);
}

// A table opens one level deeper; true when it is one of the body's own
// tables, which `frame` is then marked as. Throws DocxError past the
// nesting limit.
template <typename Frame> bool startsTopTable(Frame& frame)
{
    if (++frame.tableDepth > limits::maxTableNesting)
        throw DocxError("tables nested too deep");
    if (frame.tableDepth != 1 || (frame.flags & (TextHidden | Suppressed)))
        return false;
    frame.flags |= InTopTable;
    return true;
}

}
