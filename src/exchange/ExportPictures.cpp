/*
 * Copies the pictures of an exported deck into the target's media folder and rewrites each card's
 * picture field as the reference the written file uses. withExportedPictures uses one
 * ExportPictures per export, so its name set and copy map last only for that export.
 * writeWithPictures copies only when a media folder is set, then hands the deck to the format's
 * writer.
 */
#include "exchange/ExportPictures.h"

#include "core/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Formats {

ExportPictures::ExportPictures(const WriteTarget& target)
    : m_target(target)
{
}

Result<QString> ExportPictures::copy(const QString& stored)
{
    if (stored.isEmpty())
        return QString();
    const QString source = Platform::resolvePicturePath(stored, m_target.deckFile, Platform::current());
    // The map is keyed on the resolved path, so two cards that store the same file in different
    // forms share one copy and one name.
    const auto known = m_copied.constFind(source);
    if (known != m_copied.constEnd())
        return *known;
    const QFileInfo info(source);
    if (!info.isFile())
        return Failure(QStringLiteral("the picture \"%1\" is not there").arg(stored));
    QString name = info.fileName();
    // Names are compared in lower case, so "Photo.jpeg" after "photo.jpeg" becomes "Photo-2.jpeg",
    // then "Photo-3.jpeg" and so on; a file without a suffix gets no dot.
    for (int n = 2; m_names.contains(name.toLower()); ++n) {
        name = info.completeBaseName() + QStringLiteral("-%1").arg(n)
            + (info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix());
    }
    if (!QDir().mkpath(m_target.mediaFolder))
        return Failure(QStringLiteral("cannot make the folder"), m_target.mediaFolder);
    QFile file(source);
    const QString copied = m_target.mediaFolder + QLatin1Char('/') + name;
    // The destination path goes with the failure only when the source itself is readable.
    if (!file.copy(copied))
        return Failure(QStringLiteral("the picture \"%1\" cannot be copied: %2").arg(stored, file.errorString()),
            info.isReadable() ? copied : QString());
    // A name is recorded only after its copy succeeds, so a failed copy leaves that name free.
    m_names.insert(name.toLower());
    m_copied.insert(source, name);
    return name;
}

Result<Deck> withExportedPictures(const Deck& deck, const WriteTarget& target)
{
    if (target.mediaFolder.isEmpty())
        return deck;
    ExportPictures pictures(target);
    Deck exported = deck;
    for (std::size_t i = 0; i < exported.size(); ++i) {
        QString& picture = exported[i][CardField::PicturePath];
        Result<QString> name = pictures.copy(picture);
        // Cards are numbered from 1 here, so i == 2 fails as "card 3: …".
        if (!name)
            return Failure(QStringLiteral("card %1: %2").arg(i + 1).arg(name.reason()), name.unwritable());
        picture = name.value().isEmpty() ? QString() : target.mediaReference + name.value();
    }
    return exported;
}

Result<void> writeWithPictures(const Deck& deck, WriteTarget& target, void (*write)(const Deck&, ByteSink&))
{
    // Without a media folder the deck is written with its pictures as stored, and nothing is
    // copied.
    if (target.mediaFolder.isEmpty()) {
        write(deck, target.out);
        return {};
    }
    const Result<Deck> exported = withExportedPictures(deck, target);
    if (!exported)
        return Failure(exported.reason(), exported.unwritable());
    write(exported.value(), target.out);
    return {};
}

}
