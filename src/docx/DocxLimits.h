#pragma once

#include <QtGlobal>

// What we are prepared to read from one document. A package past any of these
// is refused as a whole: the sizes a zip declares are not trusted, so each
// limit is checked against the bytes actually inflated.
namespace docx::limits {

constexpr int maxEntries = 65535;
constexpr qint64 maxPartBytes = qint64(256) << 20;
constexpr qint64 maxTotalBytes = qint64(2) << 30;
// What one Create may write into its picture folder. A picture that several
// rows share is written once and linked, so within this only where the file
// system has no links do its copies count again.
constexpr qint64 maxWrittenBytes = maxTotalBytes;
constexpr int maxTableNesting = 64;
// Far deeper than any word processor nests elements (64 tables with their
// rows, cells and wrappers fit well inside); it stops a part made only of
// opening tags from growing the parser's stack without bound.
constexpr int maxElementDepth = 4096;
// The spaces that an OpenDocument's space elements may stand for, all told:
// one short element can ask for billions.
constexpr qint64 maxRepeatedSpaces = qint64(16) << 20;
// The events that its repeated rows and cells may add to a body, all told.
constexpr qint64 maxRepeatedEvents = qint64(1) << 20;

}
