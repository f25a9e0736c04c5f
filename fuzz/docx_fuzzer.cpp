// The whole document path on any input: the package, the walk, the tables,
// the HTML and the pictures written into a temporary folder. Besides not
// crashing, two things must hold: the consumers agree on the rows (the HTML
// holds one "<tr" per row the table reader yields, and no picture file is
// numbered beyond the pieces of the HTML that hold a picture); and nothing
// lands outside the picture folder, which holds only imageN.jpeg files.
//
// Built twice: as fuzz_docx over .docx packages, and with QUILLORY_FUZZ_ODT
// as fuzz_odt over OpenDocument text, which walks into the same body. The
// input is a package or a list of its parts (PackageInput.h).

#include "PackageInput.h"
#include "docx/DocxDocument.h"
#include "docx/DocxError.h"
#include "docx/DocxHtml.h"
#include "exchange/DocumentCards.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

#ifdef QUILLORY_FUZZ_ODT
constexpr docx::Markup markup = docx::Markup::OpenDocument;
const QString documentName = QStringLiteral("/document.odt");
#else
constexpr docx::Markup markup = docx::Markup::Wordprocessing;
const QString documentName = QStringLiteral("/document.docx");
#endif

void check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "oracle failed: %s\n", what);
        std::abort();
    }
}

// Counts, as the HTML streams past, the row starts and the pieces (cut at
// each "<tr") that hold a picture. The writer hands over whole tags, so
// neither straddles two pieces of text.
class HtmlCounts {
public:
    void add(const QString& html)
    {
        static const QRegularExpression rowStart(QStringLiteral("<tr"), QRegularExpression::CaseInsensitiveOption);
        const QStringList pieces = html.split(rowStart);
        for (int i = 0; i < pieces.size(); ++i) {
            if (i > 0) {
                endPiece();
                ++rows;
            }
            m_holdsPicture
                = m_holdsPicture || pieces[i].contains(QLatin1String("src=\"data:image/"), Qt::CaseInsensitive);
        }
    }
    void endPiece()
    {
        piecesWithPictures += m_holdsPicture ? 1 : 0;
        m_holdsPicture = false;
    }

    int rows = 0;
    int piecesWithPictures = 0;

private:
    bool m_holdsPicture = false;
};

void checkOnlyPicturesInside(const QString& root, const QString& folder, int pictures)
{
    static const QRegularExpression pictureName(QStringLiteral("^image([1-9][0-9]*)\\.jpeg$"));
    QDirIterator it(
        root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (path == root + documentName || path == root + QStringLiteral("/Quillory_images") || path == folder)
            continue;
        check(info.absolutePath() == folder, "a file lands outside the picture folder");
        check(info.isFile() && !info.isSymLink(), "the picture folder holds something other than a file");
        const QRegularExpressionMatch match = pictureName.match(info.fileName());
        check(match.hasMatch(), "the picture folder holds a file not named imageN.jpeg");
        check(
            match.captured(1).toInt() <= pictures, "a picture file is numbered beyond the pieces that hold a picture");
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (std::size_t(1) << 20))
        return 0;
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    QTemporaryDir dir;
    const QString root = dir.path();
    const QString path = root + documentName;
    if (!writePackage(path, input))
        return 0;
    const QString folder = root + QStringLiteral("/Quillory_images/document.flashcards_images");

    qint64 rows = 0;
    const Result<Deck> cards = DocumentCards::read(
        path, folder, Platform::Style::Posix,
        [&rows](int, qint64 rowsDone, qint64 tableRows) {
            if (rowsDone == 0)
                rows += tableRows;
        },
        QString(), markup);
    if (!cards) {
        check(!QFileInfo::exists(folder), "a refused document leaves its picture folder");
        checkOnlyPicturesInside(root, folder, 0);
        return 0;
    }
    for (const Card& card : cards.value())
        check(card[4].isEmpty() || card[4].startsWith(folder + QStringLiteral("/image")),
            "a card's picture lies outside the picture folder");

    HtmlCounts counts;
    try {
        docx::Document document(path, markup);
        docx::writeHtml(document, [&counts](const QString& piece) { counts.add(piece); });
    } catch (const docx::DocxError&) {
        check(false, "the HTML converter refuses a document the table reader read");
    }
    counts.endPiece();
    check(counts.rows == rows, "the HTML and the table reader disagree on the rows");
    checkOnlyPicturesInside(root, folder, counts.piecesWithPictures);
    return 0;
}
