// .odt packages built to hurt are refused through the reader's one failure,
// quickly and within bounded memory, and leave no picture folder behind.

#include "OdtFixture.h"
#include "exchange/DocumentCards.h"
#include "support/ProcessMemory.h"

#include <QTemporaryDir>
#include <QtTest>

#include <quazip.h>
#include <quazipfile.h>
#include <zlib.h>

namespace {

// 1 << 20 is 1,048,576 bytes.
constexpr qint64 MiB = 1 << 20;

// A package whose content part is `head` followed by `unit` repeated to
// `mebibytes`, deflated as it is written.
bool writeBomb(const QString& path, const QByteArray& head, const QByteArray& unit, int mebibytes)
{
    // Writes a normal package first. The empty content.xml value leaves that part out, so it can
    // be appended next in add mode, streamed block by block.
    if (!writeOdt(path, QString(), {{"content.xml", QByteArray()}}))
        return false;
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdAdd))
        return false;
    QuaZipFile file(&zip);
    // Deflate at level 1 squeezes the repeated units into a small file, while the inflated size
    // stays at the full amount.
    if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo("content.xml"), nullptr, 0, Z_DEFLATED, 1))
        return false;
    file.write(head);
    // One block holds as many whole units as fit in a MiB. One space gives 1,048,576 bytes. The
    // 11-byte "<text:span>" gives 95,325 units, which is 1,048,575 bytes.
    const QByteArray block = unit.repeated(int(MiB / unit.size()));
    // Blocks are written until head plus blocks reach the target, so the part ends up slightly
    // above mebibytes MiB.
    for (qint64 written = head.size(); written < mebibytes * MiB; written += block.size())
        file.write(block);
    file.close();
    zip.close();
    return file.getZipError() == UNZ_OK && zip.getZipError() == UNZ_OK;
}

// Each level wraps the previous markup in a one-row, one-cell table. A depth of 65 gives 65 nested
// tables around the paragraph "core".
QString nestedTables(int depth)
{
    QString inner = "<text:p>core</text:p>";
    for (int level = 0; level < depth; ++level)
        inner = Odf::table(Odf::row("<table:table-cell>" + inner + "</table:table-cell>"));
    return inner;
}

}

class OdtHostileTest : public QObject {
    Q_OBJECT

private slots:
    void refused_data();
    void refused();
};

void OdtHostileTest::refused_data()
{
    QTest::addColumn<QByteArray>("content"); // or, with a unit, the head of a bomb
    QTest::addColumn<QByteArray>("unit");
    QTest::addColumn<QString>("reason");

    // The content part cut just before </office:text>, leaving the body open. It serves as the
    // head of the bombs and of the cut-short row.
    const QByteArray open = odtContent(QString()).left(odtContent(QString()).indexOf("</office:text>"));
    // Refused by its declared size before anything is inflated.
    QTest::newRow("content of a gigabyte of spaces") << open << QByteArray(" ") << "package too large";
    // Within the sizes, and stopped at the nesting limit long before its end.
    QTest::newRow("content of 64 MiB of opening tags")
        << open << QByteArray("<text:span>") << "elements nested too deep";
    // Nine entity levels, each ten times the last: a is 10 characters, b is 100, and so on up to i
    // at 10^9.
    QTest::newRow("entities expanding a billion times")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\">"
                      "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                      "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
                      "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\"><!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">"
                      "<!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\"><!ENTITY i \"&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;\">]>")
            + odtContent(Odf::table(Odf::row(Odf::cell("&i;") + Odf::cell("A")))).mid(39)
        << QByteArray() << "malformed main part";
    QTest::newRow("tables nested 65 deep") << odtContent(nestedTables(65)) << QByteArray() << "tables nested too deep";
    // A repeat count of 4,000,000,000 exceeds the range of a signed 32-bit integer.
    QTest::newRow("a space element asking for billions")
        << odtContent(Odf::table(Odf::row(Odf::cell("<text:s text:c=\"4000000000\"/>") + Odf::cell("A"))))
        << QByteArray() << "too many repeated spaces";
    // 9,000,000,000,000,000,000 still fits in a signed 64-bit integer but not in 32 bits.
    QTest::newRow("a row repeated billions of times")
        << odtContent(Odf::table("<table:table-row table:number-rows-repeated=\"9000000000000000000\">" + Odf::cell("Q")
               + Odf::cell("A") + "</table:table-row>"))
        << QByteArray() << "too many repeated cells";
    QTest::newRow("covered cells repeated billions of times")
        << odtContent(Odf::table(Odf::row("<table:covered-table-cell table:number-columns-repeated=\"4000000000\"/>")))
        << QByteArray() << "too many repeated cells";
    QTest::newRow("content cut short") << open + "<table:table>" << QByteArray() << "main part ends early";
    // The empty content value makes writeOdt leave content.xml out of the package.
    QTest::newRow("no content part") << QByteArray() << QByteArray() << "no content part";
}

void OdtHostileTest::refused()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, unit);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    const QString path = dir.filePath("hostile.odt");
    // The space bomb is 1024 MiB, one gigabyte. The tag bomb is 64 MiB.
    if (!unit.isEmpty())
        QVERIFY(writeBomb(path, content, unit, unit == " " ? 1024 : 64));
    else
        QVERIFY(writeOdt(path, QString(), {{"content.xml", content}}));

    // Writing "5" to /proc/self/clear_refs resets the process's peak resident size (VmHWM) on
    // Linux. Where that fails, only the memory check is skipped.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    const bool peakReset = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
    clear.close();
    const qint64 before = statusKiB("VmRSS:");
    const QString folder = DocumentCards::pictureFolder(dir.path(), "hostile.odt");
    const Result<Deck> deck
        = DocumentCards::read(path, folder, Platform::Style::Posix, {}, QString(), docx::Markup::OpenDocument);
    QVERIFY(!deck.ok());
    QCOMPARE(deck.reason(), reason);
    // The picture folder must not be left behind. This is checked before the possible skip, so it
    // holds on every system.
    QVERIFY(!QFileInfo::exists(folder));
    if (!peakReset)
        QSKIP("the peak memory of this process cannot be reset here");
    const qint64 grownKiB = statusKiB("VmHWM:") - before;
    // The peak must grow by less than 64 × 1024 KiB = 64 MiB, well below the gigabyte the space
    // bomb would inflate to.
    QVERIFY2(grownKiB < 64 * 1024, qPrintable(QStringLiteral("grew by %1 KiB").arg(grownKiB)));
}

QTEST_GUILESS_MAIN(OdtHostileTest)
#include "OdtHostileTest.moc"
