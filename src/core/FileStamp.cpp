/*
 * Fills a FileStamp from QFileInfo on Windows and from lstat elsewhere.
 */
#include "core/FileStamp.h"

#include <QFileInfo>

#if !defined(Q_OS_WIN)
#include <QFile>
#include <sys/stat.h>
#endif

FileStamp stampOf(const QString& path)
{
    FileStamp stamp;
#if defined(Q_OS_WIN)
    const QFileInfo info(path);
    // A dangling link still counts as existing, as it does under lstat.
    if (!info.exists() && !info.isSymLink())
        return stamp;
    stamp.exists = true;
    stamp.size = info.size();
    // Milliseconds are scaled to nanoseconds, so both branches use the same unit.
    stamp.modifiedNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
    // On Windows the metadata change time goes into `identity` and `device` stays 0.
    stamp.identity = quint64(info.metadataChangeTime().toMSecsSinceEpoch());
#else
    struct stat status { };
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return stamp;
    stamp.exists = true;
    stamp.size = qint64(status.st_size);
    // Seconds times 10^9 plus nanoseconds: 2 s and 5 ns give 2000000005.
    stamp.modifiedNs = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    stamp.device = quint64(status.st_dev);
    stamp.identity = quint64(status.st_ino);
#endif
    return stamp;
}
