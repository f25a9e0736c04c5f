#pragma once

#include <QString>
#include <QStringView>

#include <functional>

namespace cli {

// Reads the table file at `path` as strict UTF-8 text, in pieces handed to
// `consume` one after the other, so that no more of the file is held than a
// piece: no character is silently replaced, and a byte-order mark, which
// spreadsheets write, is dropped. A table larger than the largest deck file
// is refused before it is read. Throws CommandFailure naming the table: it cannot
// be read, it is too large, or the line that is not UTF-8.
// `pieceBytes` is the size of the pieces read from the file.
void readTableText(
    const QString& path, const std::function<void(QStringView)>& consume, qint64 pieceBytes = qint64(1) << 20);

}
