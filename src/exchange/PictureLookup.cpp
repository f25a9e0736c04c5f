/*
 * Resolves a picture reference against a folder, with QFileInfo taking an absolute reference as it
 * stands, and fails naming the folder it looked in.
 */
#include "exchange/PictureLookup.h"

#include <QDir>
#include <QFileInfo>

namespace PictureLookup {

Result<QString> find(const QString& reference, const QString& folder)
{
    const QFileInfo file(QDir(folder), reference);
    if (!file.isFile())
        return Failure{QStringLiteral("the picture \"%1\" is not in %2")
                           .arg(reference, QDir::toNativeSeparators(file.absolutePath()))};
    return QDir::cleanPath(file.absoluteFilePath());
}

}
