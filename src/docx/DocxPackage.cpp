/*
 * Opens a zip with QuaZip, indexes its entries by lower-case name with their directory positions,
 * and inflates parts on request under the DocxLimits limits. The constructor walks the central
 * directory once and refuses too many entries, or declared sizes already past a limit. readPart
 * jumps to a recorded position and streams chunks, counting the bytes actually inflated against
 * the per-part and whole-package limits. Relationship parts are found beside their source under
 * _rels and parsed with QXmlStreamReader. Their targets are resolved into part names, and mainPart
 * picks the officeDocument target from the package's own relationships.
 */
#include "docx/DocxPackage.h"

#include "docx/DocxError.h"
#include "docx/DocxLimits.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>
#include <unzip.h>

#include <QXmlStreamReader>

namespace docx {

namespace {

// The transitional and strict forms of the officeDocument relationship type.
const QLatin1String officeDocumentTypes[] = {
    QLatin1String("http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument"),
    QLatin1String("http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument"),
};
// Each chunk is a fresh buffer: a small one is cheap to allocate, also
// under the sanitizers, and large enough that inflating dominates.
constexpr qint64 chunkBytes = 64 * 1024;

// For example, "word/document.xml" gives "word", and a name without a slash gives an empty folder.
QString folderOf(const QString& partName)
{
    const int slash = partName.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : partName.left(slash);
}

// For example, "word/document.xml" gives "word/_rels/document.xml.rels", and the empty name of the
// package itself gives "_rels/.rels".
QString relationshipsPartOf(const QString& partName)
{
    const QString folder = folderOf(partName);
    const QString name = partName.mid(folder.isEmpty() ? 0 : folder.size() + 1);
    return (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + QStringLiteral("_rels/") + name
        + QStringLiteral(".rels");
}

// `target` as seen from `sourcePart`: relative to the source's folder, or to
// the package root when it starts with "/"; "." and ".." are resolved. Empty
// when the target climbs above the root.
QString resolveTarget(const QString& sourcePart, const QString& target)
{
    QStringList segments;
    if (!target.startsWith(QLatin1Char('/')))
        segments = folderOf(sourcePart).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // For example, source "word/document.xml" with target "../media/a.png" starts from [word], the
    // ".." pops it, and the result is "media/a.png".
    if (!followSegments(segments, target))
        return QString();
    return segments.join(QLatin1Char('/'));
}

}

bool followSegments(QStringList& segments, const QString& path)
{
    // Empty segments are skipped, so "a//b" walks like "a/b".
    for (const QString& segment : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (segment == QLatin1String("."))
            continue;
        if (segment == QLatin1String("..")) {
            if (segments.isEmpty())
                return false;
            segments.removeLast();
        } else {
            segments.append(segment);
        }
    }
    return true;
}

struct Package::Entry {
    unz64_file_pos position;
    bool counted = false; // its bytes are already in m_totalBytes
};

Package::Package(const QString& path)
    : m_zip(std::make_unique<QuaZip>(path))
{
    if (!m_zip->open(QuaZip::mdUnzip))
        throw DocxError("not a zip package");
    // The directory's declared count is checked first; entries are counted again while walking, so
    // a count that understates them is caught too.
    if (m_zip->getEntriesCount() > limits::maxEntries)
        throw DocxError("too many entries");
    int seen = 0;
    quint64 declaredBytes = 0;
    for (bool more = m_zip->goToFirstFile(); more; more = m_zip->goToNextFile()) {
        if (++seen > limits::maxEntries)
            throw DocxError("too many entries");
        // Names are keyed in lower case. Folder entries and empty names are skipped, and a later
        // entry whose name differs only in case is ignored, so the first one wins.
        const QString key = m_zip->getCurrentFileName().toLower();
        if (key.isEmpty() || key.endsWith(QLatin1Char('/')) || m_entries.contains(key))
            continue;
        // Declared sizes are never trusted to accept anything, but one
        // already past a limit refuses the package before any inflating.
        QuaZipFileInfo64 info;
        if (!m_zip->getCurrentFileInfo(&info))
            throw DocxError("damaged zip directory");
        // Only kept entries add to the declared total, summed in 64 bits.
        declaredBytes += info.uncompressedSize;
        if (info.uncompressedSize > quint64(limits::maxPartBytes) || declaredBytes > quint64(limits::maxTotalBytes))
            throw DocxError("package too large");
        auto entry = std::make_shared<Entry>();
        // The recorded position lets readPart jump straight to the entry without searching by
        // name.
        if (unzGetFilePos64(m_zip->getUnzFile(), &entry->position) != UNZ_OK)
            throw DocxError("damaged zip directory");
        m_entries.insert(key, entry);
    }
    // The loop also ends when goToNextFile fails, so the zip error tells a damaged directory from
    // a clean end.
    if (m_zip->getZipError() != UNZ_OK)
        throw DocxError("damaged zip directory");
    // QuaZipFile opens only while the zip has a current file; readPart then
    // moves the position underneath by the entry's recorded place.
    m_zip->goToFirstFile();
}

Package::~Package() = default;

bool Package::contains(const QString& partName) const
{
    return m_entries.contains(partName.toLower());
}

void Package::readPart(const QString& partName, const std::function<void(const QByteArray&)>& consume)
{
    const std::shared_ptr<Entry> entry = m_entries.value(partName.toLower());
    if (!entry)
        throw DocxError("missing part");
    if (unzGoToFilePos64(m_zip->getUnzFile(), &entry->position) != UNZ_OK)
        throw DocxError("damaged zip entry");
    QuaZipFile file(m_zip.get());
    if (!file.open(QIODevice::ReadOnly))
        throw DocxError("unreadable zip entry");
    qint64 partBytes = 0;
    for (;;) {
        const QByteArray chunk = file.read(chunkBytes);
        // An empty read is either the end of the entry or a failure, and atEnd tells them apart.
        if (chunk.isEmpty()) {
            if (file.atEnd())
                break;
            throw DocxError("damaged zip entry");
        }
        partBytes += chunk.size();
        if (partBytes > limits::maxPartBytes)
            throw DocxError("part too large");
        // The package total is checked only on an entry's first read. For example, with 1.9 GiB
        // already counted, a new 200 MiB part throws at the chunk that crosses 2 GiB, while
        // reading a part a second time adds nothing.
        if (!entry->counted && m_totalBytes + partBytes > limits::maxTotalBytes)
            throw DocxError("package too large");
        consume(chunk);
    }
    file.close();
    // Closing is where a CRC mismatch shows up as a zip error.
    if (file.getZipError() != UNZ_OK)
        throw DocxError("damaged zip entry");
    // A part counts toward the total only after a complete, verified read; a read that throws adds
    // nothing.
    if (!entry->counted) {
        entry->counted = true;
        m_totalBytes += partBytes;
    }
}

QByteArray Package::readWholePart(const QString& partName)
{
    QByteArray bytes;
    readPart(partName, [&bytes](const QByteArray& chunk) { bytes += chunk; });
    return bytes;
}

QString Package::mainPart(const QString& fallback)
{
    // The package's own relationships are those of the part with the empty name.
    const Relationships packageRelationships = relationshipsOf(QString());
    for (const Relationship& relationship : packageRelationships) {
        for (const QLatin1String& officeDocument : officeDocumentTypes) {
            // An external relationship has an empty target, and no entry has an empty key, so it
            // never matches here.
            if (relationship.type == officeDocument && contains(relationship.target))
                return relationship.target;
        }
    }
    if (contains(fallback))
        return fallback;
    throw DocxError("no main document part");
}

Relationships Package::relationshipsOf(const QString& partName)
{
    Relationships relationships;
    const QString relationshipsPart = relationshipsPartOf(partName);
    if (!contains(relationshipsPart))
        return relationships;
    // The relationships part is read whole, under the same limits as any part.
    QXmlStreamReader xml(readWholePart(relationshipsPart));
    while (!xml.atEnd()) {
        // Relationship elements are matched by local name only, whatever their namespace.
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Relationship"))
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        Relationship relationship;
        relationship.type = attributes.value(QLatin1String("Type")).toString();
        relationship.external
            = attributes.value(QLatin1String("TargetMode")).compare(QLatin1String("External"), Qt::CaseInsensitive)
            == 0;
        if (!relationship.external)
            relationship.target = resolveTarget(partName, attributes.value(QLatin1String("Target")).toString());
        // When an Id repeats, the later relationship replaces the earlier one.
        relationships.insert(attributes.value(QLatin1String("Id")).toString(), relationship);
    }
    // A parse error discards everything read so far, even after some relationships were collected.
    if (xml.hasError())
        throw DocxError("malformed relationships part");
    return relationships;
}

}
