#pragma once

// A fuzz input made a zip package. An input that starts with "PK" is taken as
// a package as it stands. Any other input is a list of parts, each introduced
// by a line "=== <name>", zipped here with true CRCs, so that the fuzzer's
// changes to the XML reach the reader instead of failing the package's checks.

#include <quazip.h>
#include <quazipfile.h>

#include <QByteArray>
#include <QFile>
#include <QString>

inline bool writePackage(const QString& path, const QByteArray& input)
{
    QFile file(path);
    if (input.startsWith("PK"))
        return file.open(QIODevice::WriteOnly) && file.write(input) == input.size();
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    const QByteArray marker("=== ");
    for (int at = input.startsWith(marker) ? 0 : input.indexOf("\n" + marker); at >= 0;) {
        const int nameStart = at + (input.at(at) == '\n' ? 1 : 0) + marker.size();
        const int nameEnd = input.indexOf('\n', nameStart);
        if (nameEnd < 0)
            break;
        const int next = input.indexOf("\n" + marker, nameEnd);
        const QByteArray content = input.mid(nameEnd + 1, next < 0 ? -1 : next - nameEnd - 1);
        QuaZipFile part(&zip);
        if (!part.open(
                QIODevice::WriteOnly, QuaZipNewInfo(QString::fromUtf8(input.mid(nameStart, nameEnd - nameStart)))))
            return false;
        part.write(content);
        part.close();
        at = next;
    }
    zip.close();
    return true;
}
