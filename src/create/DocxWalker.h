#pragma once

#include "create/DocxBody.h"
#include "create/DocxPackage.h"

#include <QByteArray>

#include <memory>

namespace docx {

// Walks a main part given in pieces and turns it into body events. One
// walker may also start in the middle of a part, at a table row boundary,
// behind a made-up start of the document: sameStateAs() then says whether
// it read the rest exactly as the walker of the part before it would have.
class Walker {
public:
    Walker(Package& package, const Relationships& relationships);
    ~Walker();
    Walker(const Walker&) = delete;
    Walker& operator=(const Walker&) = delete;

    // The next bytes of the part. Throws DocxError for a malformed part or
    // one past the limits.
    void feed(const QByteArray& chunk);

    // Whether the last thing read was a table row's end tag.
    bool endsAfterRow() const;
    // Whether both stand in the same place: the same open elements with the
    // same names and flags, the same prefixes in scope, the same fields.
    bool sameStateAs(const Walker& other) const;

    // The body read; throws DocxError when the part ended early.
    Body finish();
    // The body read so far, for a walker whose share ends at a boundary.
    Body takeBody();

private:
    class Impl;
    std::unique_ptr<Impl> d;
};

}
