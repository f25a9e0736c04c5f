/*
 * Makes a hard link with the platform's own call: CreateHardLinkW on Windows, link() elsewhere,
 * each returning true only on success.
 */
#include "docx/HardLink.h"

#include <QDir>
#include <QFile>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <unistd.h>
#endif

bool hardLink(const QString& existing, const QString& newName)
{
#if defined(Q_OS_WIN)
    const QString to = QDir::toNativeSeparators(newName);
    const QString from = QDir::toNativeSeparators(existing);
    // CreateHardLinkW takes the new name first and the existing file second, the reverse of
    // link(); it returns nonzero on success.
    return CreateHardLinkW(reinterpret_cast<LPCWSTR>(to.utf16()), reinterpret_cast<LPCWSTR>(from.utf16()), nullptr)
        != 0;
#else
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(newName).constData()) == 0;
#endif
}
