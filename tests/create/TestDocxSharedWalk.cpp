// A main part shared out between two walkers reads exactly as one walker
// reads it: the second walker's reading is kept only where the first one,
// reaching the cut, stands where the second started. Each case is read
// with cuts allowed after many different amounts of bytes, so the cuts fall
// between top-level rows, inside nested tables, wrappers and text boxes.

#include "create/DocxError.h"
#include "create/DocxFixture.h"
#include "create/DocxPackage.h"
#include "create/DocxWalk.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Wml;

namespace {

// The body as lines to compare, or the one line "refused".
QStringList bodyOf(const QString& path, qint64 shareBytes)
{
    try {
        docx::Package package(path);
        const docx::Body body = docx::walkBody(package, shareBytes);
        QStringList lines;
        for (const docx::Event& event : body.events) {
            QString line = QStringLiteral("%1 %2 %3").arg(int(event.kind)).arg(event.a).arg(event.b);
            if (event.kind == docx::EventKind::Text)
                line += ' ' + body.text.mid(event.a, event.b);
            else if (event.kind == docx::EventKind::Picture)
                line += ' ' + body.pictures.at(event.a).part;
            lines << line;
        }
        return lines;
    } catch (const docx::DocxError&) {
        return {QStringLiteral("refused")};
    }
}

QString pictureCell(const QString& runs)
{
    return QStringLiteral("<w:tc>%1</w:tc>").arg(paragraph(runs));
}

// Rows of every kind the walk tells apart, `count` times over: enough for a
// part of several chunks when `count` is large.
QString mixedRows(int count)
{
    QString rows;
    for (int i = 0; i < count; ++i) {
        const QString number = QString::number(i);
        switch (i % 6) {
        case 0:
            rows += row(cell("q" + number) + cell("a\n" + number) + pictureCell(drawing(QStringLiteral("rIdPic%1").arg(i % 5 + 1))));
            break;
        case 1:
            rows += row(QStringLiteral("<w:tc>") + paragraph(run("outer " + number))
                + table(row(cell("n1") + cell("n2")) + row(cell("n3") + pictureCell(drawing("rIdPic2")))) + paragraph(QString())
                + QStringLiteral("</w:tc>") + cell("nested"));
            break;
        case 2:
            rows += "<w:tr><w:trPr><w:del w:id=\"1\" w:author=\"x\"/></w:trPr>" + cell("gone") + cell("gone") + "</w:tr>";
            break;
        case 3:
            rows += row(QStringLiteral("<w:tc><w:tcPr><w:vMerge w:val=\"restart\"/></w:tcPr>%1</w:tc>").arg(paragraph(run("top " + number)))
                + cell("x"));
            break;
        case 4:
            rows += row(QStringLiteral("<w:tc><w:tcPr><w:vMerge/></w:tcPr><w:p/></w:tc>")
                + pictureCell(run("f") + "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>PAGE</w:instrText></w:r>"
                    "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" + run("7") + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>"));
            break;
        default:
            rows += "<w:sdt><w:sdtContent>" + row(cell("wrapped " + number) + cell("w")) + "</w:sdtContent></w:sdt>";
            break;
        }
    }
    return rows;
}

}

class TestDocxSharedWalk : public QObject {
    Q_OBJECT

private slots:
    void readsAsOneWalker_data();
    void readsAsOneWalker();
};

void TestDocxSharedWalk::readsAsOneWalker_data()
{
    QTest::addColumn<DocxFixture>("fixture");
    QTest::addColumn<QByteArray>("cutFrom"); // also look for a cut from here on

    const int rows = 12000;
    QTest::newRow("rows of every kind over several chunks")
        << DocxFixture(paragraph(run("before")) + table(mixedRows(rows)) + paragraph(drawing("rIdPic3")) + table(mixedRows(600)))
        << QByteArray();
    QTest::newRow("every row holding a nested table")
        << DocxFixture(table(QString(row(QStringLiteral("<w:tc>") + table(row(cell("in") + cell("ner"))) + "<w:p/></w:tc>" + cell("A")))
                                 .repeated(rows)))
        << QByteArray("in</w:t>");
    QTest::newRow("a table inside a wrapper")
        << DocxFixture("<w:sdt><w:sdtContent>" + table(mixedRows(rows)) + "</w:sdtContent></w:sdt>") << QByteArray();
    // Row end tags that are no markup (only these can hold a "<" as it
    // stands): a cut there would read rows that are not in the document.
    const QString ghost = QStringLiteral("</w:tr><w:tr><w:tc><w:p><w:r><w:t>ghost</w:t></w:r></w:p></w:tc></w:tr>");
    const QString real = row(cell("real"));
    QTest::newRow("a row end in a comment") << DocxFixture(table(real + "<!-- " + ghost + " -->" + mixedRows(rows))) << QByteArray("<!--");
    QTest::newRow("a row end in a processing instruction")
        << DocxFixture(table(real + "<?note " + ghost + " ?>" + mixedRows(rows))) << QByteArray("<?note");
    QTest::newRow("a row end in a CDATA section")
        << DocxFixture(table(real + "<![CDATA[" + ghost + "]]>" + mixedRows(rows))) << QByteArray("<![CDATA[");
    // Refused, whichever walker meets the fault.
    QTest::newRow("malformed early") << DocxFixture(table(real + "<w:tr><w:tc></w:tr>" + mixedRows(rows))) << QByteArray();
    QTest::newRow("malformed late") << DocxFixture(table(mixedRows(rows) + "<w:tr><w:tc></w:tr>")) << QByteArray();
    const QByteArray whole = DocxFixture(table(mixedRows(rows))).parts.value("word/document.xml");
    QTest::newRow("cut short") << DocxFixture().withPart("word/document.xml", whole.chopped(40)) << QByteArray();
}

void TestDocxSharedWalk::readsAsOneWalker()
{
    QFETCH(DocxFixture, fixture);
    QFETCH(QByteArray, cutFrom);
    QTemporaryDir dir;
    const QString path = dir.filePath("shared.docx");
    QVERIFY(fixture.write(path));

    QList<qint64> shares{0, 777, qint64(1) << 20};
    if (!cutFrom.isEmpty())
        shares << fixture.parts.value("word/document.xml").indexOf(cutFrom);
    const QStringList alone = bodyOf(path, std::numeric_limits<qint64>::max());
    QVERIFY(!alone.isEmpty());
    for (const qint64 shareBytes : qAsConst(shares))
        QCOMPARE(bodyOf(path, shareBytes), alone);
}

QTEST_GUILESS_MAIN(TestDocxSharedWalk)
#include "TestDocxSharedWalk.moc"
