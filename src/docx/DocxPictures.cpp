#include "docx/DocxPictures.h"

#include "core/FileWrite.h"
#include "docx/DocxDocument.h"
#include "docx/DocxError.h"
#include "docx/DocxPackage.h"

#include <QFile>
#include <QHash>

#include <functional>

namespace docx {

namespace {

using Consumer = std::function<void(const QByteArray&)>;
constexpr qint64 copyChunkBytes = 1024 * 1024;

// Writes what `source` hands over into a new file at `path`, each byte
// counted against `budget`.
void writeNewFile(const QString& path, qint64& budget, const std::function<void(const Consumer&)>& source)
{
    QFile file(path);
    // NewOnly: the folder was made empty just before, so whatever stands at
    // this name now was not put there by us, and is never written through.
    // Unbuffered: the chunks are large, and each write's failure is its own.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        throw WriteError(path, file.errorString());
    try {
        source([&file, &budget, &path](const QByteArray& chunk) {
            budget -= chunk.size();
            if (budget < 0)
                throw DocxError("pictures past what one Create may write");
            if (!writeAll(file, chunk))
                throw WriteError(path, file.errorString());
        });
        file.close();
        if (file.error() != QFileDevice::NoError)
            throw WriteError(path, file.errorString());
    } catch (...) {
        file.close();
        QFile::remove(path);
        throw;
    }
}

void copyFile(const QString& from, const QString& to, qint64& budget)
{
    writeNewFile(to, budget, [&from](const Consumer& consume) {
        QFile in(from);
        if (!in.open(QIODevice::ReadOnly))
            throw WriteError(from, in.errorString());
        for (;;) {
            const QByteArray chunk = in.read(copyChunkBytes);
            if (chunk.isEmpty()) {
                if (in.error() != QFileDevice::NoError)
                    throw WriteError(from, in.errorString());
                return;
            }
            consume(chunk);
        }
    });
}

}

void extractPictures(Document& document, const QString& folder, const PictureWriting& writing)
{
    const Body& body = document.body();
    Package& package = document.package();
    qint64 budget = writing.maxBytes;
    QHash<QString, QString> written; // part (lower case, as the package looks it up) -> its first file
    int number = 0;
    bool stretchHasPicture = false;
    for (const Event& event : body.events) {
        if (event.kind == EventKind::RowStart) {
            stretchHasPicture = false;
        } else if (event.kind == EventKind::Picture && !stretchHasPicture) {
            stretchHasPicture = true;
            ++number;
            const QString& part = body.pictures.at(event.a).part;
            if (part.isEmpty())
                continue;
            const QString path = folder + QStringLiteral("/image") + QString::number(number) + QStringLiteral(".jpeg");
            const QString key = part.toLower();
            const auto first = written.constFind(key);
            if (first == written.constEnd()) {
                writeNewFile(
                    path, budget, [&package, &part](const Consumer& consume) { package.readPart(part, consume); });
                written.insert(key, path);
            } else if (!writing.link(*first, path)) {
                copyFile(*first, path, budget);
            }
        }
    }
}

}
