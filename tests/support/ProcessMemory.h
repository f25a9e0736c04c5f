#pragma once

// The memory this process holds, as the kernel reports it, for tests that
// bound what hostile input may make a reader take.

#include <QByteArray>
#include <QFile>

// A field of /proc/self/status such as "VmRSS:" or "VmHWM:", in KiB; -1
// where the system has no such report.
inline qint64 statusKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}
