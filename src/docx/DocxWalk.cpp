#include "docx/DocxWalk.h"

#include "docx/DocxPackage.h"
#include "docx/DocxWalker.h"

namespace docx {

Body walkBody(Package& package)
{
    const QString mainPart = package.mainPart();
    Walker walker(package, package.relationshipsOf(mainPart));
    package.readPart(mainPart, [&walker](const QByteArray& chunk) { walker.feed(chunk); });
    // Only now is the part known to be whole: its CRC is checked at the end.
    return walker.finish();
}

}
