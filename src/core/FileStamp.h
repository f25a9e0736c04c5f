#pragma once

// What a file or folder looks like on disk, closely enough to tell that
// another program wrote it: replaced (a new file under the old name), written
// in place, or its entries changed.

#include <QString>

struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    quint64 device = 0;
    quint64 identity = 0; // the inode where the system has one

    bool operator==(const FileStamp& other) const
    {
        return exists == other.exists && size == other.size && modifiedNs == other.modifiedNs && device == other.device
            && identity == other.identity;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// The stamp of what stands at `path`; a link is stamped itself, not what it
// points to.
FileStamp stampOf(const QString& path);
