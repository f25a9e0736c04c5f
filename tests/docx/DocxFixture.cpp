/*
 * Builds small .docx zip packages as a map from entry name to bytes, then zips that map with
 * QuaZip. The constructor fills the map with a content-types part, a package relationship to
 * word/document.xml, the main part wrapping the given body XML, five numbered media pictures, and
 * document relationships to those pictures plus to an external, a missing and a chart target. The
 * with* methods edit the map or set one of two flags, and they return *this so calls chain. write
 * reads the flags only while zipping. The Wml functions build WordprocessingML fragments as
 * strings that nest inside each other.
 */
#include "docx/DocxFixture.h"

#include <quazip.h>
#include <quazipfile.h>
#include <zlib.h>

namespace {

// Declares the w, r, wp, a, pic, c, v, o, mc, wps and cx prefixes, so fragments that use these
// prefixes parse once they are placed inside this opening.
const char* const documentOpen
    = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
      " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
      " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
      " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
      " xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\""
      " xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\""
      " xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:office\""
      " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\""
      " xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\""
      " xmlns:cx=\"http://schemas.microsoft.com/office/drawing/2014/chartex\">"
      "<w:body>";
// Closes the body with an empty section-properties element and then ends the document. The
// constructor always places the body XML between documentOpen and this.
const char* const documentClose = "<w:sectPr/></w:body></w:document>";

// Wraps Relationship elements that are already built in the package relationships root. The body
// is encoded as UTF-8 and inserted verbatim.
QByteArray relationships(const QString& body)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">")
        + body.toUtf8() + "</Relationships>";
}

// The type is only the last segment of the relationship type URI, and extra is pasted raw after
// Target. For example, id "rId1", type "image" and extra " TargetMode=\"External\"" give Type
// ".../relationships/image" followed by that attribute.
QString relationship(const QString& id, const QString& type, const QString& target, const QString& extra = QString())
{
    return QStringLiteral(
        "<Relationship Id=\"%1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/%2\" "
        "Target=\"%3\"%4/>")
        .arg(id, type, target, extra);
}

}

// The bytes of the n-th prepared picture: n = 3 gives "picture 3". Tests compare written files
// with these bytes to tell which picture was copied where.
QByteArray pictureBytes(int n)
{
    return "picture " + QByteArray::number(n);
}

DocxFixture::DocxFixture(const QString& bodyXml)
{
    // The parts named here are fixed. withMainPartAt leaves the Override pointing at
    // /word/document.xml even after it moves the main part.
    parts.insert(QStringLiteral("[Content_Types].xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/><Default Extension=\"png\" "
        "ContentType=\"image/png\"/>"
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>");
    parts.insert(QStringLiteral("_rels/.rels"),
        relationships(relationship(
            QStringLiteral("rId1"), QStringLiteral("officeDocument"), QStringLiteral("word/document.xml"))));
    parts.insert(QStringLiteral("word/document.xml"), QByteArray(documentOpen) + bodyXml.toUtf8() + documentClose);
    QString documentRelationships;
    // Adds word/media/image1.png to image5.png as rIdPic1 to rIdPic5. Targets are relative to
    // word/, so "media/image2.png" names the part word/media/image2.png.
    for (int n = 1; n <= 5; ++n) {
        const QString media = QStringLiteral("media/image%1.png").arg(n);
        documentRelationships += relationship(QStringLiteral("rIdPic%1").arg(n), QStringLiteral("image"), media);
        parts.insert(QStringLiteral("word/") + media, pictureBytes(n));
    }
    // The TargetMode attribute marks the target as outside the package, so no part is created for
    // it.
    documentRelationships += relationship(QStringLiteral("rIdLinked"), QStringLiteral("image"),
        QStringLiteral("file:///C:/pictures/linked.png"), QStringLiteral(" TargetMode=\"External\""));
    // No part is ever inserted under word/media/gone.png, so this relationship resolves to
    // nothing.
    documentRelationships
        += relationship(QStringLiteral("rIdGone"), QStringLiteral("image"), QStringLiteral("media/gone.png"));
    // The chart relationship's target part charts/chart1.xml is not created either.
    documentRelationships
        += relationship(QStringLiteral("rIdChart"), QStringLiteral("chart"), QStringLiteral("charts/chart1.xml"));
    parts.insert(QStringLiteral("word/_rels/document.xml.rels"), relationships(documentRelationships));
}

DocxFixture& DocxFixture::withMainPartAt(const QString& partName)
{
    // Builds the relationships part name as folder + "_rels/" + file name + ".rels". For
    // "word/main2.xml", slash is 4 and the result is "word/_rels/main2.xml.rels". With no '/',
    // slash is -1, left(0) is empty and mid(0) is the whole name.
    const int slash = partName.lastIndexOf(QLatin1Char('/'));
    const QString relationshipsName
        = partName.left(slash + 1) + QStringLiteral("_rels/") + partName.mid(slash + 1) + QStringLiteral(".rels");
    // take removes the old relationships entry, so only the renamed copy remains.
    QByteArray documentRelationships = parts.take(QStringLiteral("word/_rels/document.xml.rels"));
    // Targets stay relative to the main part's folder, which is word/ in every use here.
    parts.insert(relationshipsName, documentRelationships);
    // Moves whatever sits at word/document.xml at this moment. A part added under that name
    // afterwards, such as a decoy, stays there and is not the main part.
    parts.insert(partName, parts.take(QStringLiteral("word/document.xml")));
    // Replaces the constructor's package relationship with an absolute target, for example
    // "/word/main2.xml".
    parts.insert(QStringLiteral("_rels/.rels"),
        relationships(
            relationship(QStringLiteral("rId1"), QStringLiteral("officeDocument"), QLatin1Char('/') + partName)));
    return *this;
}

DocxFixture& DocxFixture::withUpperCaseNames()
{
    // The flag is only recorded here. Map keys keep their case, so later withPart or withoutPart
    // calls still use the mixed-case names, and write applies the upper-casing.
    upperCaseNames = true;
    return *this;
}

DocxFixture& DocxFixture::withPart(const QString& name, const QByteArray& bytes)
{
    // insert replaces a part of the same name. The name becomes the zip entry name verbatim,
    // including "..", a leading '/' or backslashes.
    parts.insert(name, bytes);
    return *this;
}

DocxFixture& DocxFixture::withoutPart(const QString& name)
{
    // Removing a name that is not present does nothing.
    parts.remove(name);
    return *this;
}

DocxFixture& DocxFixture::withStoredEntries()
{
    storedEntries = true;
    return *this;
}

// Creates a new archive and adds entries in QMap key order, which is sorted by name rather than by
// insertion order. On the first failed open or short write it returns false and leaves a partial
// file. Otherwise it returns true only if closing reported no zip error.
bool DocxFixture::write(const QString& path) const
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (auto part = parts.constBegin(); part != parts.constEnd(); ++part) {
        QuaZipFile file(&zip);
        const QString name = upperCaseNames ? part.key().toUpper() : part.key();
        // Method 0 means stored, with level 0 to match. Stored part bytes appear verbatim in the
        // written file, which lets a test find and change text in it.
        const int method = storedEntries ? 0 : Z_DEFLATED;
        const int level = storedEntries ? 0 : Z_DEFAULT_COMPRESSION;
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, method, level)
            || file.write(part.value()) != part.value().size())
            return false;
        file.close();
    }
    zip.close();
    return zip.getZipError() == 0;
}

namespace Wml {

// The grid declares a single auto-width column even when rows hold more cells.
QString table(const QString& rows)
{
    return QStringLiteral(
        "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr><w:tblGrid><w:gridCol/></w:tblGrid>%1</w:tbl>")
        .arg(rows);
}

QString row(const QString& cells)
{
    return QStringLiteral("<w:tr>%1</w:tr>").arg(cells);
}

// An empty line gives a paragraph with no run. For example, "a\n\nb" gives three paragraphs: a run
// "a", an empty paragraph, and a run "b". The text is not escaped, so it must already be valid XML
// character data.
QString cell(const QString& text)
{
    QString paragraphs;
    for (const QString& line : text.split(QLatin1Char('\n')))
        paragraphs += paragraph(line.isEmpty() ? QString() : run(line));
    return QStringLiteral("<w:tc><w:tcPr><w:tcW w:w=\"0\" w:type=\"auto\"/></w:tcPr>%1</w:tc>").arg(paragraphs);
}

// Every paragraph carries a tab stop inside w:pPr. That w:tab is a property, not a tab character
// in the text.
QString paragraph(const QString& runs)
{
    return QStringLiteral("<w:p><w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"720\"/></w:tabs></w:pPr>%1</w:p>")
        .arg(runs);
}

// A bold run. xml:space="preserve" keeps leading and trailing spaces of the text.
QString run(const QString& text)
{
    return QStringLiteral("<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">%1</w:t></w:r>").arg(text);
}

// Only the r:embed id varies, so the id alone decides which prepared picture the drawing refers
// to.
QString drawing(const QString& id)
{
    return QStringLiteral(
        "<w:r><w:drawing><wp:inline><wp:extent cx=\"10\" cy=\"10\"/><wp:docPr id=\"1\" name=\"Picture\"/>"
        "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
        "<pic:pic><pic:nvPicPr><pic:cNvPr id=\"1\" name=\"p.png\"/><pic:cNvPicPr/></pic:nvPicPr>"
        "<pic:blipFill><a:blip r:embed=\"%1\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>"
        "<pic:spPr/></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>")
        .arg(id);
}

// Refers to the picture through r:id on v:imagedata instead of r:embed.
QString vmlPicture(const QString& id)
{
    return QStringLiteral("<w:r><w:pict><v:shape id=\"s1\" style=\"width:10pt;height:10pt\"><v:imagedata r:id=\"%1\" "
                          "o:title=\"\"/></v:shape></w:pict></w:r>")
        .arg(id);
}

}
