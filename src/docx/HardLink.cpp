#include "docx/HardLink.h"

#include <QFile>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <unistd.h>
#endif

bool hardLink(const QString& existing, const QString& newName)
{
#if defined(Q_OS_WIN)
    return CreateHardLinkW(reinterpret_cast<LPCWSTR>(newName.utf16()), reinterpret_cast<LPCWSTR>(existing.utf16()), nullptr) != 0;
#else
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(newName).constData()) == 0;
#endif
}
