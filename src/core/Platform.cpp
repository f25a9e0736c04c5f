#include "core/Platform.h"

#include "core/DeckNames.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace Platform {

Style current()
{
#ifdef Q_OS_WIN
    return Style::Windows;
#else
    return Style::Posix;
#endif
}

QString defaultDirectory(Style style)
{
    // Elsewhere there is no drive C:, and a folder literally named "C:" in
    // the working directory would only puzzle the user.
    return style == Style::Windows ? QStringLiteral("C:/") : QDir::homePath();
}

QString nativePath(const QString& path, Style style)
{
    if (style == Style::Windows) {
        QString shown = path;
        return shown.replace(QLatin1Char('/'), QLatin1Char('\\'));
    }
    return path;
}

QString resolvePicturePath(const QString& stored, const QString& deckFile, Style style)
{
    if (stored.isEmpty())
        return stored;
    // Windows reads both separators; elsewhere a backslash is an ordinary
    // character of a file name, so only a path without one can exist as is.
    const QString asGiven
        = style == Style::Windows ? QString(stored).replace(QLatin1Char('\\'), QLatin1Char('/')) : stored;
    if (QFileInfo::exists(asGiven) || deckFile.isEmpty())
        return asGiven;

    // The picture folder travels with its deck: look for
    // Quillory_images/<folder>/<file> beside the deck file.
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    const QStringList parts = stored.split(separators, Qt::SkipEmptyParts);
    if (parts.size() < 2)
        return asGiven;
    const QString deckFolder = QFileInfo(deckFile).absolutePath();
    const QString moved = deckFolder + QLatin1Char('/') + DeckNames::pictureFolders() + QLatin1Char('/')
        + parts.at(parts.size() - 2) + QLatin1Char('/') + parts.last();
    return QFileInfo::exists(moved) ? moved : asGiven;
}

QByteArray headlessGuiPlatform(Style style)
{
    return style == Style::Windows ? QByteArray() : QByteArrayLiteral("offscreen");
}

QString commandWithoutDisplay(const QString& invokedAs)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./+-]+$"));
    QString word = invokedAs;
    if (!plain.match(word).hasMatch())
        word = QLatin1Char('\'') + word.replace(QLatin1Char('\''), QStringLiteral("'\\''")) + QLatin1Char('\'');
    return QStringLiteral("xvfb-run -a ") + word;
}

}
