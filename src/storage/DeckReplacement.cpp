#include "storage/DeckReplacement.h"

#include "core/DeckNames.h"
#include "core/DurableFile.h"
#include "core/FileWrite.h"
#include "objectstream/ObjectStream.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>
#include <vector>

namespace {

QString incoming(const QString& path)
{
    return path + QStringLiteral(".incoming");
}
QString outgoing(const QString& path)
{
    return path + QStringLiteral(".outgoing");
}
QString markerOf(const QString& deckFile)
{
    return deckFile + QStringLiteral(".replacing");
}
QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

// Why the lock beside the deck could not be had, in the user's words.
QString lockRefusal(QLockFile& lock, const QString& deckFile)
{
    if (lock.error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host;
        QString program;
        if (lock.getLockInfo(&pid, &host, &program))
            return QStringLiteral("another program is writing this deck (%1, process %2); try again when it is done")
                .arg(program.isEmpty() ? QStringLiteral("unknown") : program)
                .arg(pid);
        return QStringLiteral("another program is writing this deck; try again when it is done");
    }
    if (!QFileInfo(folderOf(deckFile)).isDir())
        return QStringLiteral("No such file or directory");
    if (lock.error() == QLockFile::PermissionError)
        return QStringLiteral("Permission denied");
    // The lock file was made but its few bytes could not be written.
    return QStringLiteral("its lock file %1 cannot be written")
        .arg(QFileInfo(deckFile).fileName() + QStringLiteral(".lock"));
}

// Takes the lock, waiting up to `waitMs`. A lock file with no holder's name
// in it was left by a writer killed between making it and writing to it: no
// process can be asked whether it still runs, so the lock counts as stale
// once it is older than a live holder takes to write its name.
bool takeLock(QLockFile& lock, const QString& lockFile, int waitMs)
{
    constexpr int namelessStaleMs = 2000;
    constexpr int stepMs = 200;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const int left = int(std::max<qint64>(0, waitMs - clock.elapsed()));
        if (lock.tryLock(std::min(left, stepMs)))
            return true;
        if (lock.error() != QLockFile::LockFailedError)
            return false;
        qint64 pid = 0;
        QString host;
        QString program;
        const QFileInfo file(lockFile);
        if (!lock.getLockInfo(&pid, &host, &program) && file.exists()
            && file.lastModified().msecsTo(QDateTime::currentDateTime()) > namelessStaleMs)
            lock.removeStaleLockFile();
        else if (left == 0)
            return false;
    }
}

// Puts a new pair that is marked as whole in place. Every step can run again
// after a kill at any point of the one before it.
Result<void> putInPlace(const QString& deckFile, const QString& pictureFolder)
{
    QString reason;
    if (DurableFile::standsAt(incoming(pictureFolder))) {
        if (DurableFile::standsAt(pictureFolder) && !DurableFile::standsAt(outgoing(pictureFolder))
            && !DurableFile::rename(pictureFolder, outgoing(pictureFolder), reason))
            return Failure{reason, pictureFolder};
        if (!DurableFile::rename(incoming(pictureFolder), pictureFolder, reason))
            return Failure{reason, pictureFolder};
    }
    if (DurableFile::standsAt(incoming(deckFile)) && !DurableFile::rename(incoming(deckFile), deckFile, reason))
        return Failure{reason, deckFile};
    DurableFile::syncFolder(folderOf(pictureFolder));
    DurableFile::syncFolder(folderOf(deckFile));
    // The new pair is in place: what is left of the old pictures is cleared
    // now or by the next writer.
    DurableFile::removeAnything(outgoing(pictureFolder));
    const QFileInfo folder(pictureFolder);
    if (folder.isDir() && !folder.isSymLink()
        && QDir(pictureFolder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        QDir().rmdir(pictureFolder);
    QFile::remove(markerOf(deckFile));
    DurableFile::syncFolder(folderOf(deckFile));
    return {};
}

// Finishes what a killed writer marked as whole, or takes away what it left
// unfinished.
Result<void> recover(const QString& deckFile, const QString& pictureFolder)
{
    if (DurableFile::standsAt(markerOf(deckFile)))
        return putInPlace(deckFile, pictureFolder);
    DurableFile::removeAnything(incoming(deckFile));
    DurableFile::removeAnything(incoming(pictureFolder));
    if (DurableFile::standsAt(outgoing(pictureFolder))) {
        QString reason;
        if (DurableFile::standsAt(pictureFolder))
            DurableFile::removeAnything(outgoing(pictureFolder));
        else
            DurableFile::rename(outgoing(pictureFolder), pictureFolder, reason);
    }
    return {};
}

// A writer killed while it took away a stale lock leaves the lock that
// guards that step ("<lock>.rmlock"), and one killed while it took away such
// a guard leaves the guard's own guard, one ".rmlock" longer, with or without
// the shorter ones beside it. Each, gone with its holder, is taken and let
// go, the longest first, so that none waits on a guard of its own. Each
// level takes a kill at one step of another writer's: the names are looked
// at up to a depth no run of kills reaches, not read from the folder, which
// may hold thousands of files and is saved into often.
void clearStaleRemovalGuards(const QString& lockFile)
{
    constexpr int deepestGuard = 16;
    std::vector<QString> guards;
    QString name = lockFile;
    for (int level = 0; level < deepestGuard; ++level) {
        name += QStringLiteral(".rmlock");
        if (QFileInfo::exists(name))
            guards.push_back(name);
    }
    for (auto guardName = guards.rbegin(); guardName != guards.rend(); ++guardName) {
        QLockFile guard(*guardName);
        guard.setStaleLockTime(0);
        if (guard.tryLock(0))
            guard.unlock();
    }
}

}

QString DeckReplacement::pictureFolderOf(const QString& deckFile)
{
    return DeckNames::pictureFolderOfDeck(deckFile);
}

void DeckReplacement::finishInterrupted(const QString& deckFile)
{
    if (DurableFile::standsAt(markerOf(deckFile)))
        (void)begin(deckFile, Pictures::Kept, 0);
}

DeckReplacement::DeckReplacement(const QString& deckFile, Pictures pictures)
    : m_deckFile(deckFile)
    , m_pictureFolder(pictureFolderOf(deckFile))
    , m_stagingFolder(incoming(m_pictureFolder))
    , m_pictures(pictures)
    , m_lock(std::make_unique<QLockFile>(deckFile + QStringLiteral(".lock")))
{
}

Result<std::unique_ptr<DeckReplacement>> DeckReplacement::begin(const QString& deckFile, Pictures pictures, int waitMs)
{
    std::unique_ptr<DeckReplacement> replacement(new DeckReplacement(deckFile, pictures));
    // A lock is stale only when its holder has gone, however long it is held.
    replacement->m_lock->setStaleLockTime(0);
    if (!takeLock(*replacement->m_lock, deckFile + QStringLiteral(".lock"), waitMs))
        return Failure{lockRefusal(*replacement->m_lock, deckFile), deckFile};
    clearStaleRemovalGuards(deckFile + QStringLiteral(".lock"));
    const Result<void> recovered = recover(deckFile, replacement->m_pictureFolder);
    if (!recovered)
        return Failure{recovered.reason(), recovered.unwritable()};
    replacement->m_madeImagesFolder = !QFileInfo::exists(folderOf(replacement->m_pictureFolder));
    return replacement;
}

DeckReplacement::~DeckReplacement()
{
    if (!m_committed && m_lock->isLocked()) {
        DurableFile::removeAnything(incoming(m_deckFile));
        if (m_pictures == Pictures::Replaced) {
            DurableFile::removeAnything(m_stagingFolder);
            if (m_madeImagesFolder)
                QDir().rmdir(folderOf(m_pictureFolder));
        }
    }
}

QString DeckReplacement::finalName(const QString& written) const
{
    const QString staged = m_stagingFolder + QLatin1Char('/');
    if (!written.startsWith(staged))
        return written;
    return m_pictureFolder + QLatin1Char('/') + written.mid(staged.size());
}

Result<void> DeckReplacement::commit(const Deck& deck)
{
    const QString deckIncoming = incoming(m_deckFile);
    if (m_pictures == Pictures::Replaced) {
        // The old folder's entries must go once the new one is in place:
        // refused now, before anything changed, rather than left behind.
        const QFileInfo old(m_pictureFolder);
        if (old.isDir() && !old.isSymLink() && !old.isWritable())
            return Failure{QStringLiteral("Permission denied"), m_pictureFolder};
        if (!QDir().mkpath(m_stagingFolder))
            return Failure{QStringLiteral("cannot be made"), m_stagingFolder};
        DurableFile::syncFolder(m_stagingFolder);
    }
    const Result<void> written = writeFileSynced(deckIncoming, [&deck] { return objectstream::writeDeck(deck); });
    if (!written)
        return Failure{written.reason(), m_deckFile};

    QString reason;
    if (m_pictures == Pictures::Kept) {
        if (!DurableFile::rename(deckIncoming, m_deckFile, reason))
            return Failure{reason, m_deckFile};
        DurableFile::syncFolder(folderOf(m_deckFile));
        m_committed = true;
        return {};
    }

    // The marker is the moment the new pair counts as written: from here on
    // a kill is finished by the next writer, never undone.
    QFile marker(markerOf(m_deckFile));
    if (!marker.open(QIODevice::WriteOnly | QIODevice::Truncate) || !DurableFile::sync(marker, reason)) {
        if (reason.isEmpty())
            reason = marker.errorString();
        marker.close();
        marker.remove();
        return Failure{reason, marker.fileName()};
    }
    marker.close();
    DurableFile::syncFolder(folderOf(m_deckFile));
    m_committed = true;
    return putInPlace(m_deckFile, m_pictureFolder);
}
