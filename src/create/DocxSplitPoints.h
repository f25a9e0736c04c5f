#pragma once

#include <QByteArray>
#include <QByteArrayMatcher>

namespace docx {

// Where a main part may be cut between two rows of a table, so that a
// second walker can read on from there while the first is still busy.
//
// A cut lies just after an end tag of a row. It is only offered while every
// byte before it is plain markup: no comment, CDATA section, processing
// instruction or DOCTYPE (no "<!" or "<?" after the XML declaration), so
// every "<" up to the cut opens a tag and the cut falls between two tokens.
// Whether the first walker really stands at the row boundary there is for
// the walkers to tell (Walker::sameStateAs).
class SplitPoints {
public:
    // From the first bytes of the part: the made-up start of the document
    // (its root and body start tags with their namespace declarations, and a
    // table start tag) that a walker reads before the bytes after a cut.
    // Offers no cuts when the part is not UTF-8 or its start is not there.
    explicit SplitPoints(const QByteArray& head);

    // Every chunk of the part, in order, before any cut in it is asked for.
    void see(const QByteArray& chunk);
    // The offset just after the first row end tag at or after `from` in the
    // chunk seen last, or -1 (always, once the part is not plain markup).
    int cutIn(const QByteArray& chunk, int from) const;

    const QByteArray& madeUpStart() const { return m_madeUpStart; }

private:
    QByteArray m_madeUpStart;
    QByteArrayMatcher m_rowEnd;
    bool m_plain = false;
    bool m_first = true;
    char m_lastByte = 0;
};

}
