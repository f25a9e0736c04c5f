#include "cli/PictureFolderGuard.h"

#include "cli/CommandFailure.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

namespace cli {

PictureFolderGuard::PictureFolderGuard(const QString& folder)
    : m_folder(folder)
    , m_parentExisted(QFileInfo(folder).dir().exists())
{
    // Only a real folder is kept aside. Anything else at that place (a file,
    // a link) is left for the rebuild to refuse or replace, as Create does.
    const QFileInfo existing(folder);
    if (!existing.isDir() || existing.isSymLink())
        return;
    const QString aside = folder + QStringLiteral(".previous-") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    if (!QDir().rename(folder, aside))
        throw CommandFailure{folder, QStringLiteral("cannot be set aside while the pictures are rebuilt")};
    m_aside = aside;
}

PictureFolderGuard::~PictureFolderGuard()
{
    if (m_committed)
        return;
    const QFileInfo left(m_folder);
    if (left.isDir() && !left.isSymLink())
        QDir(m_folder).removeRecursively();
    if (!m_aside.isEmpty())
        QDir().rename(m_aside, m_folder);
    if (!m_parentExisted)
        QDir().rmdir(QFileInfo(m_folder).path());
}

void PictureFolderGuard::commit()
{
    m_committed = true;
    if (!m_aside.isEmpty())
        QDir(m_aside).removeRecursively();
}

}
