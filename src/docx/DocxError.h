#pragma once

#include <QString>

#include <stdexcept>

namespace docx {

// Every way a document can fail to read: not a package, a part missing or
// malformed, a limit passed, a picture folder that cannot be prepared. The
// Create command treats them all as one case, so one type carries them.
class DocxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file of ours that could not be written, a full disk or a folder without
// permission: the document may well be sound, and the user needs the
// system's reason instead.
class WriteError : public DocxError {
public:
    WriteError(const QString& path, const QString& reason)
        : DocxError(QStringLiteral("cannot write %1: %2").arg(path, reason).toStdString())
        , path(path)
        , reason(reason)
    {
    }

    QString path;
    QString reason;
};

}
