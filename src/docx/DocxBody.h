#pragma once

#include <QString>
#include <QVector>

// The body of a document as one ordered stream of events, made by one walk
// over the main part (DocxWalker.h for .docx, OdtWalker.h for .odt). The table reader, the HTML converter and
// the picture extractor all read this stream, so they agree on rows by
// construction, and the main part is parsed once however many read it.
//
// Only the body's top-level tables appear as tables, rows and cells: a
// nested table has already been flattened into the paragraphs of its
// enclosing cell, deleted rows are gone, wrappers are looked through.
namespace docx {

enum class EventKind : quint8 {
    TableStart,
    TableEnd,
    RowStart, // a: the row's gridBefore
    RowEnd,
    CellStart, // a: the cell's gridSpan; b: a VerticalMerge value
    CellEnd,
    ParagraphStart,
    ParagraphEnd,
    Text, // a: offset into Body::text; b: length
    Picture, // a: index into Body::pictures
};

enum VerticalMerge { NoMerge = 0, MergeStart = 1, MergeContinue = 2 };

struct Event {
    EventKind kind;
    int a = 0;
    int b = 0;
};

}

// Plain bytes: a growing list of millions of them moves by realloc instead of
// copying element by element into fresh memory.
Q_DECLARE_TYPEINFO(docx::Event, Q_PRIMITIVE_TYPE);

namespace docx {

// An embedded picture. `part` is empty when the document names a picture
// whose part is not in the package: it still takes its place in the order.
struct PictureRef {
    QString part;
};

struct Body {
    QVector<Event> events;
    QString text; // the characters of every Text event, one after another
    QVector<PictureRef> pictures;
};

}
