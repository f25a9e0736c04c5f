#pragma once

#include "docx/DocxBody.h"
#include "docx/DocxPackage.h"

#include <QByteArray>

#include <memory>

namespace docx {

// Walks the package's main part once, on the calling thread, and returns
// its body as events. Throws DocxError for a malformed part or one past the
// limits.
Body walkBody(Package& package);

// Walks a main part given in pieces and turns it into body events.
class Walker {
public:
    Walker(Package& package, const Relationships& relationships);
    ~Walker();
    Walker(const Walker&) = delete;
    Walker& operator=(const Walker&) = delete;

    // The next bytes of the part. Throws DocxError for a malformed part or
    // one past the limits.
    void feed(const QByteArray& chunk);

    // The body read; throws DocxError when the part ended early.
    Body finish();

private:
    class Impl;
    std::unique_ptr<Impl> d;
};

}
