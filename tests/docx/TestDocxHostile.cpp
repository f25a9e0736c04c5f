// Packages built to hurt: they are refused through the one failure, within
// bounded memory, and nothing outside the picture folder changes.

#include "docx/DocxDocument.h"
#include "docx/DocxError.h"
#include "docx/DocxFixture.h"
#include "docx/DocxTables.h"
#include "exchange/GetImages.h"
#include "support/ProcessMemory.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

#include <quazip.h>
#include <quazipfile.h>
#include <zlib.h>

using namespace Wml;

namespace {

// 1 << 20, which is 1,048,576 bytes. It is also the size of each block that writeWithHugeEntry
// appends.
constexpr qint64 MiB = 1 << 20;

// A package of the fixture's parts plus one entry of `size` bytes of `fill`,
// written in pieces so the test itself stays small.
bool writeWithHugeEntry(const QString& path, const DocxFixture& fixture, const QString& name, const QByteArray& head,
    char fill, qint64 size)
{
    // Writes the fixture first, then reopens the file in add mode and appends the huge entry after
    // the fixture's parts.
    if (!fixture.write(path))
        return false;
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdAdd))
        return false;
    QuaZipFile file(&zip);
    // Deflate level 1 keeps writing a gigabyte fast, and a uniform fill still compresses to a
    // small entry.
    if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, Z_DEFLATED, 1))
        return false;
    file.write(head);
    const QByteArray block(MiB, fill);
    // The count starts at the head's length and grows by whole blocks, so the entry can exceed
    // size by less than one block. For example, an 80-byte head and size 1024 MiB write 1024
    // blocks, 1024 MiB plus 80 bytes in all.
    for (qint64 written = head.size(); written < size; written += block.size())
        file.write(block);
    file.close();
    zip.close();
    // Success requires that both the entry and the archive close with UNZ_OK.
    return file.getZipError() == UNZ_OK && zip.getZipError() == UNZ_OK;
}

// Every file below `root` except those in `skip`, with its size.
QStringList treeBelow(const QString& root, const QString& skip)
{
    // Stores each path together with its size, so both a new file and a resized file change the
    // list. Sorting makes the comparison independent of iteration order.
    QStringList entries;
    QDirIterator it(
        root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // A plain prefix test on the path string, so skip itself and everything below it are left
        // out.
        if (!path.startsWith(skip))
            entries << path + ' ' + QString::number(it.fileInfo().size());
    }
    entries.sort();
    return entries;
}

// Wraps the core paragraph in depth one-row, one-cell tables. Each level adds an empty paragraph
// after the inner content, which is why 64 levels read back as "core" followed by 64 newlines.
QString nestedTables(int depth)
{
    QString inner = paragraph(run("core"));
    for (int level = 0; level < depth; ++level)
        inner = table(row(QStringLiteral("<w:tc>%1<w:p/></w:tc>").arg(inner)));
    return inner;
}

}

// QtTest runs each private slot as a test and feeds the rows of each *_data slot to the slot of
// the same name.
class TestDocxHostile : public QObject {
    Q_OBJECT

private slots:
    void zipBombs_data();
    void zipBombs();
    void entryNamesNeverBecomePaths();
    void refused_data();
    void refused();
    void nestingUpToTheLimitReads();
};

void TestDocxHostile::zipBombs_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<char>("fill");
    QTest::addColumn<qint32>("lieAboutSizeMiB"); // 0: the sizes are declared truly

    // A well-formed document and body start, so the gigabyte of spaces that follows is whitespace
    // inside w:body.
    const QByteArray body("<?xml version=\"1.0\"?><w:document "
                          "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>");
    QTest::newRow("main part of a gigabyte of spaces") << "word/document.xml" << body << ' ' << 0;
    QTest::newRow("picture of a gigabyte") << "word/media/image1.png" << QByteArray() << '\0' << 0;
    // A gigabyte of zeros whose headers are afterwards rewritten to claim 200 MiB, so the declared
    // size and the inflated data disagree.
    QTest::newRow("zeros declared as 200 MiB") << "word/document.xml" << QByteArray() << '\0' << 200;
}

void TestDocxHostile::zipBombs()
{
    QFETCH(QString, entry);
    QFETCH(QByteArray, head);
    QFETCH(char, fill);
    QFETCH(qint32, lieAboutSizeMiB);

    QTemporaryDir dir;
    const QString path = dir.filePath("bomb.docx");
    // Removes the fixture's own part of that name first, so the appended huge entry is the only
    // entry with that name.
    const DocxFixture fixture = DocxFixture(
        table(row(cell("Q") + cell("A") + QStringLiteral("<w:tc>%1</w:tc>").arg(paragraph(drawing("rIdPic1"))))))
                                    .withoutPart(entry);
    // Appends 1024 MiB, one gibibyte, of fill after the head.
    QVERIFY(writeWithHugeEntry(path, fixture, entry, head, fill, 1024 * MiB));
    if (lieAboutSizeMiB > 0) {
        // Rewrite the uncompressed size in the local and the central header.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const QByteArray name = entry.toUtf8();
        // For 200 this is 200 × 1,048,576 = 209,715,200 bytes.
        const quint32 declared = quint32(lieAboutSizeMiB) * MiB;
        // These are ZIP header layouts. A local header (PK\x03\x04) holds the uncompressed size at
        // offset 22 and the name at offset 30; a central directory header (PK\x01\x02) holds them
        // at 24 and 46. The size is written as a 4-byte little-endian value.
        for (const auto& [signature, sizeOffset, nameOffset] :
            {std::tuple<QByteArray, int, int>{QByteArray("PK\x03\x04", 4), 22, 30},
                std::tuple<QByteArray, int, int>{QByteArray("PK\x01\x02", 4), 24, 46}}) {
            // Visits every occurrence of the signature, including stray ones inside compressed
            // data. The name comparison keeps those stray matches from being patched.
            for (int at = bytes.indexOf(signature); at >= 0; at = bytes.indexOf(signature, at + 1)) {
                if (bytes.mid(at + nameOffset, name.size()) == name)
                    qToLittleEndian(declared, bytes.data() + at + sizeOffset);
            }
        }
        // Writes the whole file back in place. Its length is unchanged because only size fields
        // differ.
        QVERIFY(file.seek(0));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    // On Linux, writing 5 to clear_refs resets the peak resident size reported as VmHWM, so the
    // peak read afterwards covers only this extraction.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    const bool peakReset = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
    clear.close();
    // The baseline is the current resident size, read through statusKiB. Growth is computed as the
    // new peak minus this baseline.
    const qint64 before = statusKiB("VmRSS:");
    QVERIFY_EXCEPTION_THROWN(
        My::GetImages(path, dir.filePath("Quillory_images/bomb.flashcards_images")), docx::DocxError);
    // The expected DocxError has already been checked at this point. Only the memory bound is
    // skipped when the peak cannot be reset.
    if (!peakReset)
        QSKIP("the peak memory of this process cannot be reset here");
    const qint64 grownKiB = statusKiB("VmHWM:") - before;
    // Allows 64 MiB of growth, far below the gigabyte that each entry inflates to.
    QVERIFY2(grownKiB < 64 * 1024, qPrintable(QStringLiteral("grew by %1 KiB").arg(grownKiB)));
}

// Builds entries whose names are parent-directory paths, an absolute path and backslash paths,
// with relationships that target them. It then checks that extraction changes nothing in the
// temporary tree outside the picture folder.
void TestDocxHostile::entryNamesNeverBecomePaths()
{
    QTemporaryDir dir;
    const QString root = dir.filePath("root");
    QVERIFY(QDir().mkpath(root + "/docs/deep"));
    const QString path = root + "/docs/deep/evil.docx";
    DocxFixture fixture(
        table(row(cell("Q") + cell("A") + QStringLiteral("<w:tc>%1</w:tc>").arg(paragraph(drawing("rIdUp"))))
            + row(cell("Q") + cell("A") + QStringLiteral("<w:tc>%1</w:tc>").arg(paragraph(drawing("rIdAbs"))))
            + row(cell("Q") + cell("A") + QStringLiteral("<w:tc>%1</w:tc>").arg(paragraph(drawing("rIdBack"))))
            + row(cell("Q") + cell("A") + QStringLiteral("<w:tc>%1</w:tc>").arg(paragraph(drawing("rIdPic1"))))));
    // Adds the three relationships by replacing the closing tag in the text, because
    // relationship() would prefix the type with the full URI.
    QByteArray relationships = fixture.parts.value("word/_rels/document.xml.rels");
    relationships.replace("</Relationships>",
        "<Relationship Id=\"rIdUp\" Type=\"image\" Target=\"../../x\"/>"
        "<Relationship Id=\"rIdAbs\" Type=\"image\" Target=\"/abs\"/>"
        "<Relationship Id=\"rIdBack\" Type=\"image\" Target=\"a\\..\\b\"/></Relationships>");
    // withPart returns the fixture by reference, so this chain changes fixture itself before it is
    // written.
    fixture.withPart("word/_rels/document.xml.rels", relationships)
        .withPart("../../x", "up")
        .withPart("/abs", "absolute")
        .withPart("a\\..\\b", "backslashes")
        .withPart("word/a\\..\\b", "backslashes in word")
        .withPart("../../../../evil.jpeg", "escape");
    QVERIFY(fixture.write(path));

    const QString folder = root + "/docs/deep/Quillory_images/evil.flashcards_images";
    // The first listing skips only the picture folder. The second skips the whole Quillory_images
    // tree, so creating that parent and its folder are the only changes allowed.
    const QStringList before = treeBelow(dir.path(), folder);
    My::GetImages(path, folder);
    QCOMPARE(treeBelow(dir.path(), root + "/docs/deep/Quillory_images"), before);
    // Only the third and fourth pictures produce files, and they are named image3 and image4.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(' '),
        QStringLiteral("image3.jpeg image4.jpeg")); // image3: the part "word/a\\..\\b", a name, not a path
}

void TestDocxHostile::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTemporaryDir scratch;
    // Writes each fixture to the same scratch path and returns its raw bytes. The previous package
    // is removed first, so every row starts from an empty file.
    auto packageOf = [&scratch](const DocxFixture& fixture) {
        const QString path = scratch.filePath("p.docx");
        QFile::remove(path);
        fixture.write(path);
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    };

    // Begins with the zip signature letters but has no archive structure after them.
    QTest::newRow("not a zip") << QByteArray("PK but not really a zip at all");
    // One level deeper than the 64 that nestingUpToTheLimitReads expects to read.
    QTest::newRow("tables nested 65 deep") << packageOf(DocxFixture(nestedTables(65)));
    QTest::newRow("no main part") << packageOf(DocxFixture(table(row(cell("Q")))).withoutPart("word/document.xml"));
    // Ends inside w:tbl without closing any element, so the XML is cut short.
    QTest::newRow("main part cut short") << packageOf(
        DocxFixture(table(row(cell("Q"))))
            .withPart("word/document.xml",
                "<w:document "
                "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:tbl>"));
    // A default-constructed fixture has no parts, so this package holds only the main part.
    QTest::newRow("main part not XML") << packageOf(DocxFixture().withPart("word/document.xml", "<<<>>>"));
    // The parser gives up at once, long before the part ends.
    QTest::newRow("main part not XML, then 64 MiB")
        << packageOf(DocxFixture().withPart("word/document.xml", "<<<>>>" + QByteArray(64 * MiB, ' ')));

    // A stored entry whose bytes no longer match their CRC.
    QByteArray corrupted = packageOf(DocxFixture(table(row(cell("CRCMARK") + cell("A")))).withStoredEntries());
    // Replaces text with text of the same length, so offsets stay valid. Stored entries keep the
    // text verbatim, so one byte of the main part changes while its recorded CRC does not.
    corrupted.replace("CRCMARK", "CRCMARX");
    QTest::newRow("CRC error") << corrupted;

    // One entry past the limit, every entry an empty one.
    const QString many = scratch.filePath("many.docx");
    // Starts from a valid package and appends empty entries named f/0 to f/65534 after its own
    // parts.
    DocxFixture(table(row(cell("Q")))).write(many);
    {
        QuaZip zip(many);
        zip.open(QuaZip::mdAdd);
        for (int n = 0; n < 65535; ++n) {
            QuaZipFile entry(&zip);
            // Method and level 0 store each entry, and no bytes are written, so every entry is
            // empty.
            entry.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("f/%1").arg(n)), nullptr, 0, 0, 0);
            entry.close();
        }
        zip.close();
    }
    QFile manyFile(many);
    manyFile.open(QIODevice::ReadOnly);
    QTest::newRow("65,536 entries") << manyFile.readAll();
}

void TestDocxHostile::refused()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath("hostile.docx");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    // The Document is constructed outside the exception check, so constructing it must not throw
    // for these inputs. The DocxError is expected from extracting pictures or from reading tables.
    docx::Document document(path);
    QVERIFY_EXCEPTION_THROWN(
        {
            My::GetImages(document, dir.filePath("pictures"));
            docx::readTables(document.body());
        },
        docx::DocxError);
}

void TestDocxHostile::nestingUpToTheLimitReads()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("nested.docx");
    QVERIFY(DocxFixture(nestedTables(64)).write(path));
    docx::Document document(path);
    // Expects one table of one row, whose single cell holds the whole flattened nest.
    const QVector<docx::Table> tables = docx::readTables(document.body());
    QCOMPARE(tables.size(), 1);
    QCOMPARE(tables[0].size(), 1);
    QCOMPARE(tables[0][0], QStringList{"core" + QString("\n").repeated(64)});
}

QTEST_GUILESS_MAIN(TestDocxHostile)
#include "TestDocxHostile.moc"
