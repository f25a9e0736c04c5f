/*
 * Reads a whole file into a QByteArray. Open errors, read errors, an oversized file and a failed
 * allocation each become a Failure with a reason.
 */
#include "core/FileRead.h"

#include <QFile>

#include <limits>
#include <new>

Result<QByteArray> readFileWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{file.errorString()};
    // Files larger than the int range are refused before any read is tried.
    if (file.size() > std::numeric_limits<int>::max())
        return Failure{QStringLiteral("the file is too large")};
    try {
        QByteArray bytes = file.readAll();
        // The read's failure shows only in the file's error state, so it is checked after
        // `readAll`.
        if (file.error() != QFileDevice::NoError)
            return Failure{file.errorString()};
        return bytes;
    } catch (const std::bad_alloc&) {
        return Failure{QStringLiteral("there is not enough memory to read the file")};
    }
}
