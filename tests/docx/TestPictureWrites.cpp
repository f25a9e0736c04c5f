// What Create writes into a picture folder: a picture that several rows
// share is written once, its further names linked or, where links are
// refused, copied under the cap on what one Create may write; and a write
// that fails on the way, for a damaged part or a full disk, leaves nothing
// cut short or unverified behind.

#include "docx/DocxDocument.h"
#include "docx/DocxError.h"
#include "docx/DocxFixture.h"
#include "docx/DocxPictures.h"
#include "exchange/GetImages.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace Wml;

namespace {

QString pictureRow(const QString& relationshipId)
{
    // Builds a table row of two text cells followed by a cell whose paragraph holds a drawing that
    // refers to the given relationship id, so that rows sharing an id share one picture.
    return row(cell("Q") + cell("A") + QStringLiteral("<w:tc>%1</w:tc>").arg(paragraph(drawing(relationshipId))));
}

bool refuseLinks(const QString&, const QString&)
{
    // Used as the link function, it reports every link as failed, so the extractor has to fall
    // back to copying.
    return false;
}

QStringList filesIn(const QString& folder)
{
    // Hidden and system entries are listed too, so a leftover temporary file would break the
    // comparison; sorting by name fixes the order against the expected lists.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    // A marker in place of content, so an unreadable file never compares equal to an empty
    // picture.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Two names of one file show each other's changes; two copies do not.
bool sameFile(const QString& a, const QString& b)
{
    QFile file(a);
    if (!file.open(QIODevice::Append) || file.write("+") != 1)
        return false;
    file.close();
    // If a and b are one file, b now also ends in the appended "+"; a copy still holds the old
    // bytes.
    const bool shared = contentOf(b) == contentOf(a);
    // Trims the "+" again so the content checks that follow see the original bytes under both
    // names.
    file.resize(file.size() - 1);
    return shared;
}

}

class TestPictureWrites : public QObject {
    Q_OBJECT

private slots:
    void sharedPictureIsWrittenOnce_data();
    void sharedPictureIsWrittenOnce();
    void failedWriteLeavesNothing_data();
    void failedWriteLeavesNothing();
};

void TestPictureWrites::sharedPictureIsWrittenOnce_data()
{
    QTest::addColumn<bool>("links");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<QStringList>("written"); // empty: refused
    const QStringList all{"image1.jpeg", "image2.jpeg", "image3.jpeg", "image4.jpeg"};
    // Rows 1, 2 and 4 give four names for two pictures: with links, image2 and image4 add nothing,
    // so two pictures' worth of bytes suffices; copies need four.
    const qint64 picture = pictureBytes(1).size();
    // Rows 1, 2 and 4 share picture 1; row 3 has picture 2.
    QTest::newRow("links cost nothing against the cap") << true << 2 * picture << all;
    QTest::newRow("copies where links are refused") << false << 4 * picture << all;
    // One byte under four pictures' worth, so the last copy is refused and Create throws with
    // image1 to image3 already on disk.
    QTest::newRow("copies past the cap") << false << 4 * picture - 1
                                         << QStringList{"image1.jpeg", "image2.jpeg", "image3.jpeg"};
}

void TestPictureWrites::sharedPictureIsWrittenOnce()
{
    QFETCH(bool, links);
    QFETCH(qint64, maxBytes);
    QFETCH(QStringList, written);
    QTemporaryDir dir;
    const QString path = dir.filePath("shared.docx");
    QVERIFY(DocxFixture(
        table(pictureRow("rIdPic1") + pictureRow("rIdPic1") + pictureRow("rIdPic2") + pictureRow("rIdPic1")))
                .write(path));
    const QString folder = dir.filePath("pictures");
    QVERIFY(QDir().mkpath(folder));

    docx::PictureWriting writing;
    writing.maxBytes = maxBytes;
    if (!links)
        writing.link = refuseLinks;
    docx::Document document(path);
    // Four expected names means the whole table fit under the cap; a shorter list means extraction
    // must throw DocxError.
    const bool fits = written.size() == 4;
    if (fits)
        docx::extractPictures(document, folder, writing);
    else
        QVERIFY_EXCEPTION_THROWN(docx::extractPictures(document, folder, writing), docx::DocxError);

    QCOMPARE(filesIn(folder), written);
    for (const QString& name : written)
        QCOMPARE(contentOf(folder + '/' + name), pictureBytes(name == "image3.jpeg" ? 2 : 1));
    if (fits) {
        // With links, image1 and image4 are names of one file; without them they are separate
        // copies.
        QCOMPARE(sameFile(folder + "/image1.jpeg", folder + "/image4.jpeg"), links);
        QVERIFY(!sameFile(folder + "/image1.jpeg", folder + "/image3.jpeg"));
    }
}

void TestPictureWrites::failedWriteLeavesNothing_data()
{
    QTest::addColumn<bool>("diskFull");
    QTest::addColumn<QStringList>("kept"); // by the extractor itself, before GetImages takes the folder back
    QTest::newRow("second picture damaged") << false << QStringList{"image1.jpeg"};
    QTest::newRow("disk full at the first picture") << true << QStringList();
}

void TestPictureWrites::failedWriteLeavesNothing()
{
    QFETCH(bool, diskFull);
    QFETCH(QStringList, kept);
    QTemporaryDir dir;
    const QString path = dir.filePath("pictures.docx");
    QByteArray package;
    {
        // Stored entries keep the picture bytes uncompressed in the package, so they can be found
        // and overwritten below.
        QVERIFY(DocxFixture(table(pictureRow("rIdPic1") + pictureRow("rIdPic2"))).withStoredEntries().write(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        package = file.readAll();
        if (!diskFull) {
            // The bytes of picture 2 no longer match their CRC.
            QVERIFY(package.contains(pictureBytes(2)));
            package.replace(pictureBytes(2), "picture X");
            QVERIFY(file.seek(0));
            QCOMPARE(file.write(package), package.size());
        }
    }
    const QString images = dir.filePath("Quillory_images");
    const QString folder = images + "/pictures.flashcards_images";
    QVERIFY(QDir().mkpath(folder));

    if (diskFull && !FileSizeLimit::available())
        QSKIP("a full disk is brought about with a file size limit, which this system lacks");
    std::optional<FileSizeLimit> limit;
    if (diskFull) {
        // A limit of half of picture 1's size makes the very first write fail partway through.
        limit.emplace(pictureBytes(1).size() / 2);
        QVERIFY(limit->active());
    }
    {
        docx::Document document(path);
        try {
            docx::extractPictures(document, folder);
            QFAIL("the pictures were written");
        } catch (const docx::WriteError& error) {
            QVERIFY(diskFull);
            // Write failures name the file being written and the system's reason text.
            QCOMPARE(error.path, folder + "/image1.jpeg");
            QCOMPARE(error.reason, QStringLiteral("File too large"));
        } catch (const docx::DocxError&) {
            QVERIFY(!diskFull);
        }
    }
    // Whatever the extractor kept must be whole: the picture written before the damage, or nothing
    // when the first write was cut short.
    QCOMPARE(filesIn(folder), kept);

    // GetImages rethrows the failure and removes the picture folder, but leaves the parent images
    // folder in place.
    QVERIFY_EXCEPTION_THROWN(My::GetImages(path, folder), docx::DocxError);
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(QFileInfo(images).isDir());
}

QTEST_GUILESS_MAIN(TestPictureWrites)
#include "TestPictureWrites.moc"
