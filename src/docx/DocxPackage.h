#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QuaZip;

namespace docx {

// One relationship of a part: its type, where it points and whether it
// leaves the package. `target` is the resolved part name, empty for an external target
// or an internal one that climbs above the package root.
struct Relationship {
    QString type;
    QString target;
    bool external = false;
};

// Relationships of one part, by their Id.
using Relationships = QHash<QString, Relationship>;

// Follows `path` down from the folder whose names `segments` holds, one
// segment at a time: "." stays where it is and ".." climbs a folder. False,
// and `segments` left half-walked, when the path climbs above the root.
bool followSegments(QStringList& segments, const QString& path);

// The zip package of a document, read under the limits of DocxLimits.h.
// Part names are looked up without regard to case. Nothing here ever turns
// an entry name into a file path.
class Package {
public:
    // Opens the package and indexes its entries; throws DocxError.
    explicit Package(const QString& path);
    ~Package();
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    bool contains(const QString& partName) const;

    // Inflates the part and hands it over in chunks, in order. Throws
    // DocxError for a missing part, a part or package past its limit, or a
    // damaged entry (CRC included, which is known only at the end: a
    // consumer must treat what it received as unconfirmed until this returns).
    void readPart(const QString& partName, const std::function<void(const QByteArray&)>& consume);

    // The part that holds the document body (a workbook's is its workbook
    // part): the package's officeDocument relationship names it, or else the
    // part where programs put it, `fallback`.
    QString mainPart(const QString& fallback = QStringLiteral("word/document.xml"));

    // The relationships of `partName`, from <folder>/_rels/<name>.rels; none
    // when that part does not exist.
    Relationships relationshipsOf(const QString& partName);

private:
    QByteArray readWholePart(const QString& partName);

    struct Entry;
    std::unique_ptr<QuaZip> m_zip;
    QHash<QString, std::shared_ptr<Entry>> m_entries; // by lower-case name
    qint64 m_totalBytes = 0;
};

}
