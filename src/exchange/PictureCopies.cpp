/*
 * Copies the pictures an exported deck refers to into the target's media folder, once per source
 * path, and removes what it made unless keep was called first. of resolves a stored path and asks
 * copied for a name. copied reuses a remembered name or an identical file already in the folder,
 * or else copies the picture under the first free numbered name.
 */
#include "exchange/PictureCopies.h"

#include "core/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Formats {

namespace {

// Compares sizes first, then reads both files in 64 KiB pieces. A file that fails to open counts
// as different, so the caller tries the next numbered name.
bool sameBytes(const QString& a, const QString& b)
{
    QFile first(a);
    QFile second(b);
    if (first.size() != second.size() || !first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly))
        return false;
    while (!first.atEnd()) {
        if (first.read(1 << 16) != second.read(1 << 16))
            return false;
    }
    return true;
}

}

PictureCopies::PictureCopies(const WriteTarget& target)
    : m_target(target)
{
}

PictureCopies::~PictureCopies()
{
    // Only the files and the folder this object made are removed. rmdir leaves a folder that still
    // holds other files.
    for (const QString& file : m_made)
        QFile::remove(file);
    if (!m_madeFolder.isEmpty())
        QDir().rmdir(m_madeFolder);
}

Result<PictureCopies::Copy> PictureCopies::of(const QString& stored)
{
    const QString source = Platform::resolvePicturePath(stored, m_target.deckFile, Platform::current());
    const QFileInfo file(source);
    if (!file.isFile())
        return Failure{QStringLiteral("the picture \"%1\" is not there").arg(stored)};
    if (m_target.mediaFolder.isEmpty())
        return Copy{file.fileName(), QDir::cleanPath(file.absoluteFilePath())};
    Result<QString> name = copied(QDir::cleanPath(file.absoluteFilePath()));
    if (!name)
        return Failure{name.reason(), name.unwritable()};
    return Copy{name.value(), m_target.mediaReference + name.value()};
}

Result<QString> PictureCopies::copied(const QString& source)
{
    const auto known = m_names.constFind(source);
    if (known != m_names.constEnd())
        return known.value();
    const QDir folder(m_target.mediaFolder);
    if (!folder.exists()) {
        if (!QDir().mkpath(folder.path()))
            return Failure{QStringLiteral("the folder could not be made"), folder.path()};
        m_madeFolder = folder.path();
    }
    const QFileInfo original(source);
    const QString base = original.completeBaseName();
    const QString suffix = original.suffix().isEmpty() ? QString() : QStringLiteral(".") + original.suffix();
    // Tries photo.png, then photo-2.png, photo-3.png and so on, passing over any name held by a
    // different file.
    for (int number = 1;; ++number) {
        const QString name
            = number == 1 ? original.fileName() : QStringLiteral("%1-%2%3").arg(base).arg(number).arg(suffix);
        const QString target = folder.filePath(name);
        if (QFileInfo::exists(target)) {
            // A copy left by an earlier export of the same picture serves.
            if (sameBytes(source, target)) {
                m_names.insert(source, name);
                return name;
            }
            continue;
        }
        QFile in(source);
        if (!in.copy(target))
            return Failure{in.errorString(), target};
        m_made.push_back(target);
        m_names.insert(source, name);
        return name;
    }
}

}
