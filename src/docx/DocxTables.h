#pragma once

#include "docx/DocxBody.h"

#include <QStringList>
#include <QVector>

namespace docx {

// A row: the texts of its cells, in order. A cell's text is its paragraphs
// joined by "\n".
using Row = QStringList;
using Table = QVector<Row>;

// The body's tables in document order, with their rows and cell texts. A
// vertically merged continuation cell shows the text of the cell that starts
// the merge in its grid column, as a word processor shows it.
QVector<Table> readTables(const Body& body);

}
