#include "core/DurableFile.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#if defined(Q_OS_WIN)
#include <io.h>
#include <windows.h>
#else
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace DurableFile {

namespace {

QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

}

bool sync(QFileDevice& file, QString& reason)
{
    if (!file.flush()) {
        reason = file.errorString();
        return false;
    }
#if defined(Q_OS_WIN)
    if (_commit(file.handle()) != 0) {
#else
    if (::fsync(file.handle()) != 0) {
#endif
        reason = systemReason();
        return false;
    }
    return true;
}

void syncFolder(const QString& folder)
{
#if defined(Q_OS_WIN)
    // Windows keeps a folder's entries with the metadata of the files in it.
    Q_UNUSED(folder)
#else
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
#endif
}

bool rename(const QString& from, const QString& to, QString& reason)
{
#if defined(Q_OS_WIN)
    const QString source = QDir::toNativeSeparators(from);
    const QString target = QDir::toNativeSeparators(to);
    if (MoveFileExW(reinterpret_cast<LPCWSTR>(source.utf16()), reinterpret_cast<LPCWSTR>(target.utf16()),
            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    reason = QStringLiteral("cannot be renamed (system error %1)").arg(GetLastError());
    return false;
#else
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    reason = systemReason();
    return false;
#endif
}

bool standsAt(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool removeAnything(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || (info.exists() && !info.isDir()))
        return QFile::remove(path) || !standsAt(path);
    if (info.isDir())
        return QDir(path).removeRecursively();
    return true;
}

}
