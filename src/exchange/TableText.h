#pragma once

#include <QString>
#include <QStringView>

#include <functional>

namespace Formats {

// Reads the table file at `path` as text, in pieces handed to `consume` one
// after the other, so that no more of the file is held than a piece; a
// byte-order mark, which spreadsheets write, is dropped. With no `encoding`
// the file is strict UTF-8: no character is silently replaced. Otherwise
// `encoding` names a codec ("windows-1252", "latin1", "utf-16") the bytes are
// decoded with. A table larger than the largest deck file is refused before
// it is read. Throws TableError: an encoding no codec has, the file cannot
// be read, it is too large, or the line that is not UTF-8.
// `pieceBytes` is the size of the pieces read from the file.
void readTableText(const QString& path, const QString& encoding, const std::function<void(QStringView)>& consume,
    qint64 pieceBytes = qint64(1) << 20);

}
