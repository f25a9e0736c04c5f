#include "docx/DocxPictures.h"

#include "docx/DocxDocument.h"
#include "docx/DocxError.h"
#include "docx/DocxPackage.h"

#include <QFile>

namespace docx {

namespace {

void writePicture(Package& package, const QString& part, const QString& path)
{
    QFile file(path);
    // NewOnly: the folder was made empty just before, so whatever stands at
    // this name now was not put there by us, and is never written through.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw DocxError("cannot write picture file");
    package.readPart(part, [&file](const QByteArray& chunk) {
        if (file.write(chunk) != chunk.size())
            throw DocxError("cannot write picture file");
    });
    if (!file.flush())
        throw DocxError("cannot write picture file");
}

}

void extractPictures(Document& document, const QString& folder)
{
    const Body& body = document.body();
    int number = 0;
    bool stretchHasPicture = false;
    for (const Event& event : body.events) {
        if (event.kind == EventKind::RowStart) {
            stretchHasPicture = false;
        } else if (event.kind == EventKind::Picture && !stretchHasPicture) {
            stretchHasPicture = true;
            ++number;
            const QString& part = body.pictures.at(event.a).part;
            if (!part.isEmpty())
                writePicture(document.package(), part, folder + QStringLiteral("/image") + QString::number(number) + QStringLiteral(".jpeg"));
        }
    }
}

}
