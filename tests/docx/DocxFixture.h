#pragma once

// Small .docx packages for tests: a few lines of WordprocessingML, zipped
// with QuaZip. Five pictures lie ready in word/media, reachable from the main
// part as rIdPic1 ... rIdPic5; each holds the bytes "picture <n>".
// rIdLinked points outside the package, rIdGone at a part that is missing.

#include <QByteArray>
#include <QMap>
#include <QMetaType>
#include <QString>

class DocxFixture {
public:
    DocxFixture() = default;
    explicit DocxFixture(const QString& bodyXml);

    // Moves the main part (and its relationships) to another name, as some
    // word processors do.
    DocxFixture& withMainPartAt(const QString& partName);
    // Writes every entry name in upper case; relationship targets keep theirs.
    DocxFixture& withUpperCaseNames();
    DocxFixture& withPart(const QString& name, const QByteArray& bytes);
    DocxFixture& withoutPart(const QString& name);
    // Stores every entry as it is, uncompressed, so a test can damage the
    // bytes of a part in the written file.
    DocxFixture& withStoredEntries();

    bool write(const QString& path) const;

    QMap<QString, QByteArray> parts;
    bool upperCaseNames = false;
    bool storedEntries = false;
};
Q_DECLARE_METATYPE(DocxFixture)

namespace Wml {
QString table(const QString& rows);
QString row(const QString& cells);
// A cell of one paragraph per line of `text` (split at "\n").
QString cell(const QString& text);
QString paragraph(const QString& runs);
QString run(const QString& text);
// An inline DrawingML picture embedding the part of relationship `id`.
QString drawing(const QString& id);
// A VML picture (w:pict with v:imagedata) of relationship `id`.
QString vmlPicture(const QString& id);
}

// Bytes of the n-th prepared picture.
QByteArray pictureBytes(int n);
