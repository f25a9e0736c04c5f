#include "core/FileWrite.h"

#include "core/DurableFile.h"

#include <QFile>
#include <QSaveFile>

#include <exception>
#include <new>

namespace {

Result<QByteArray> encoded(const std::function<QByteArray()>& encode)
{
    try {
        return encode();
    } catch (const std::bad_alloc&) {
        return Failure{QStringLiteral("there is not enough memory to write the file")};
    } catch (const std::exception& error) {
        return Failure{QString::fromUtf8(error.what())};
    }
}

}

Result<void> writeFileWhole(const QString& path, const std::function<QByteArray()>& encode)
{
    const Result<QByteArray> bytes = encoded(encode);
    if (!bytes)
        return Failure{bytes.reason()};
    // Unbuffered, and written until every byte is down: a buffered write
    // that the system cuts short (a full disk, a file size limit) can be
    // reported whole and then committed truncated, and only the write that
    // fails outright carries the system's reason.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Failure{file.errorString()};
    if (!writeAll(file, bytes.value())) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return Failure{reason};
    }
    if (!file.commit())
        return Failure{file.errorString()};
    return {};
}

Result<void> writeFileSynced(const QString& path, const std::function<QByteArray()>& encode)
{
    const Result<QByteArray> bytes = encoded(encode);
    if (!bytes)
        return Failure{bytes.reason()};
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return Failure{file.errorString()};
    QString reason;
    const bool written = writeAll(file, bytes.value());
    if (!written)
        reason = file.errorString();
    if (written && DurableFile::sync(file, reason))
        return {};
    file.close();
    QFile::remove(path);
    return Failure{reason};
}

bool writeAll(QIODevice& device, const QByteArray& bytes)
{
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = device.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}
