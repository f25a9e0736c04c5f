/*
 * Inflates a .docx package's main part and parses it with a stock reader, and writes out its
 * pictures: the least work Create is measured against. Each floor opens the zip through QuaZip and
 * parses word/document.xml, adding up elements and text bytes in a FloorWork. It then walks the
 * entries again and copies every word/media/ part into the folder through writePictures.
 * libxml2Floor lets the reader pull bytes from the open entry, while expatFloor pushes chunks from
 * readEntries into the parser. Each failure throws std::runtime_error.
 */
#include "create_floor.h"

#include <quazip.h>
#include <quazipfile.h>

#include <QDir>
#include <QFile>

#include <expat.h>
#include <libxml/xmlreader.h>

#include <functional>
#include <stdexcept>

namespace bench {

namespace {

constexpr qint64 chunkBytes = 64 * 1024;
const QString mainPart = QStringLiteral("word/document.xml");

// Each entry named `name` (or under word/media/ when `name` is empty),
// inflated in chunks.
void readEntries(
    QuaZip& zip, const QString& name, const std::function<void(const QString&, const QByteArray&)>& consume)
{
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        const QString entry = zip.getCurrentFileName();
        // An empty name selects every entry under word/media/; any other name selects only the
        // entry of exactly that name.
        if (name.isEmpty() ? !entry.startsWith(QLatin1String("word/media/")) : entry != name)
            continue;
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("unreadable entry");
        for (QByteArray chunk; !(chunk = file.read(chunkBytes)).isEmpty();)
            consume(entry, chunk);
        // The empty chunk marks the end of each entry: writePictures closes its file on it, and
        // expat takes it as the final call.
        consume(entry, QByteArray()); // the entry's end
    }
}

// Every picture part into `folder` as image<n> with the part's extension.
int writePictures(QuaZip& zip, const QString& folder)
{
    int n = 0;
    QFile out;
    readEntries(zip, QString(), [&](const QString& entry, const QByteArray& chunk) {
        // The file is opened on the entry's first chunk, so the first entry inflated becomes
        // image1, the second image2, and so on. For example, word/media/photo.png taken second is
        // written as image2.png.
        if (!out.isOpen()) {
            out.setFileName(folder + QStringLiteral("/image") + QString::number(++n) + QLatin1Char('.')
                + entry.section(QLatin1Char('.'), -1));
            if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                throw std::runtime_error("cannot write a picture");
        }
        if (chunk.isEmpty())
            out.close();
        else
            out.write(chunk);
    });
    return n;
}

QuaZip& opened(QuaZip& zip)
{
    if (!zip.open(QuaZip::mdUnzip))
        throw std::runtime_error("not a zip package");
    return zip;
}

}

FloorWork libxml2Floor(const QString& documentPath, const QString& folder)
{
    QuaZip zip(documentPath);
    opened(zip);
    if (!zip.setCurrentFile(mainPart))
        throw std::runtime_error("no main part");
    QuaZipFile part(&zip);
    if (!part.open(QIODevice::ReadOnly))
        throw std::runtime_error("unreadable main part");
    // The reader pulls the inflated bytes straight from the entry.
    const auto pull = [](void* context, char* buffer, int length) {
        // The reader reads until this returns 0, at the entry's end.
        return int(static_cast<QuaZipFile*>(context)->read(buffer, length));
    };
    xmlTextReaderPtr reader = xmlReaderForIO(pull, nullptr, &part, nullptr, nullptr, XML_PARSE_NONET);
    if (!reader)
        throw std::runtime_error("xmlTextReader refused the part");
    FloorWork work;
    int status;
    // xmlTextReaderRead gives 1 for each node, 0 at the end and -1 on an error. The status is kept
    // so it can be checked once the reader is freed.
    while ((status = xmlTextReaderRead(reader)) == 1) {
        switch (xmlTextReaderNodeType(reader)) {
        case XML_READER_TYPE_ELEMENT:
            ++work.elements;
            // The name is fetched and dropped so that the reader does the work of naming each
            // element.
            xmlTextReaderConstLocalName(reader);
            break;
        case XML_READER_TYPE_TEXT:
        case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
            work.textBytes += xmlStrlen(xmlTextReaderConstValue(reader));
            break;
        default: break;
        }
    }
    xmlFreeTextReader(reader);
    part.close();
    // The status is checked only after the reader is freed and the part is closed, so the throw
    // leaves nothing open.
    if (status != 0)
        throw std::runtime_error("malformed main part");
    work.pictures = writePictures(zip, folder);
    return work;
}

FloorWork expatFloor(const QString& documentPath, const QString& folder)
{
    QuaZip zip(documentPath);
    opened(zip);
    FloorWork work;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &work);
    XML_SetStartElementHandler(
        parser, [](void* data, const XML_Char*, const XML_Char**) { ++static_cast<FloorWork*>(data)->elements; });
    XML_SetCharacterDataHandler(
        parser, [](void* data, const XML_Char*, int length) { static_cast<FloorWork*>(data)->textBytes += length; });
    bool ok = true;
    readEntries(zip, mainPart, [&](const QString&, const QByteArray& chunk) {
        // Once one call fails, ok stays false and the short circuit sends no later chunk to the
        // parser.
        ok = ok && XML_Parse(parser, chunk.constData(), int(chunk.size()), chunk.isEmpty()) == XML_STATUS_OK;
    });
    XML_ParserFree(parser);
    if (!ok)
        throw std::runtime_error("malformed main part");
    work.pictures = writePictures(zip, folder);
    return work;
}

}
