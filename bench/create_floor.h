#pragma once

// The floors Create is measured against: the least a one-process program
// must do with the same document, inflate the main part and parse every
// element of it, then write every picture part into a folder. The parsing
// is done by a well-kept reader, libxml2's xmlTextReader or expat, so the
// two readers can also be compared side by side.

#include <QString>

namespace bench {

struct FloorWork {
    long long elements = 0; // what the parse saw, so it cannot be left out
    long long textBytes = 0;
    int pictures = 0;
};

FloorWork libxml2Floor(const QString& documentPath, const QString& folder);
FloorWork expatFloor(const QString& documentPath, const QString& folder);

}
