#include "exchange/GetImages.h"

#include "docx/DocxDocument.h"
#include "docx/DocxError.h"
#include "docx/DocxHtml.h"
#include "docx/DocxPictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringMatcher>

namespace My {

namespace {

const QLatin1String rowStart("<tr");
const QLatin1String pictureMarker("src=\"data:image/");

// Where the next "<tr" starts, in any case; -1 when there is none whole.
// One plain pass: the HTML holds a "<" every few characters, too many for
// a library search to pay its way at each, and a case-blind search for the
// whole of "<tr" would fold every character on the way.
int rowStartIn(QStringView html, int from)
{
    const QChar* const text = html.data();
    const int last = int(html.size()) - 2;
    for (int at = from; at < last; ++at) {
        // Setting bit 5 turns "T" into "t" and "R" into "r", and nothing else into either.
        if (text[at] == QLatin1Char('<') && (text[at + 1].unicode() | 0x20) == 't'
            && (text[at + 2].unicode() | 0x20) == 'r')
            return at;
    }
    return -1;
}

// Empties the way for the folder. A link standing at the path is removed as
// a link: what it points to is not ours. Inside the folder, links are
// removed as links too (QDir::removeRecursively never descends into them).
void removeAnythingAt(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        if (!QFile::remove(path))
            throw docx::DocxError("cannot remove picture folder");
    } else if (info.isDir()) {
        if (!QDir(path).removeRecursively())
            throw docx::DocxError("cannot remove picture folder");
    } else if (info.exists()) {
        throw docx::DocxError("a file stands at the picture folder path");
    }
}

// Cuts the HTML at every "<tr" and numbers the pieces that hold a picture,
// as the text streams past: only the last few characters are kept, in case
// a row start or a marker straddles two pieces of text.
class PieceNumbering {
public:
    explicit PieceNumbering(const QString& pictureFolderPath)
        : m_folder(QString(pictureFolderPath).replace(QLatin1Char('\\'), QLatin1Char('/')))
        , m_marker(pictureMarker, Qt::CaseInsensitive)
    {
    }

    void add(const QString& html)
    {
        m_pending += html;
        const QStringView pending(m_pending);
        int from = 0;
        for (;;) {
            const int row = rowStartIn(pending, from);
            // The marker holds no "<", so one that starts before the row
            // start lies wholly inside the current piece: the search stops
            // there instead of running on through the rows after it.
            if (!m_holdsPicture) {
                const QStringView piece = pending.mid(from, (row < 0 ? pending.size() : row) - from);
                m_holdsPicture = m_marker.indexIn(piece.data(), int(piece.size())) >= 0;
            }
            if (row < 0)
                break;
            endPiece();
            from = row + rowStart.size();
        }
        const int keep = pictureMarker.size() - 1;
        m_pending.remove(0, qMax(from, m_pending.size() - keep));
    }

    PictureMap finish()
    {
        endPiece();
        return m_map;
    }

private:
    void endPiece()
    {
        if (m_holdsPicture) {
            ++m_number;
            if (m_piece > 0)
                m_map.insert(m_piece - 1,
                    m_folder + QStringLiteral("/image") + QString::number(m_number) + QStringLiteral(".jpeg"));
        }
        ++m_piece;
        m_holdsPicture = false;
    }

    const QString m_folder;
    const QStringMatcher m_marker;
    QString m_pending;
    int m_piece = 0;
    int m_number = 0;
    bool m_holdsPicture = false;
    PictureMap m_map;
};

}

void removePictureFolder(const QString& pictureFolderPath)
{
    QDir(pictureFolderPath).removeRecursively();
}

PictureMap GetImages(const QString& documentPath, const QString& pictureFolderPath)
{
    docx::Document document(documentPath);
    return GetImages(document, pictureFolderPath);
}

PictureMap GetImages(docx::Document& document, const QString& pictureFolderPath)
{
    return GetImages(document, pictureFolderPath, pictureFolderPath);
}

PictureMap GetImages(docx::Document& document, const QString& pictureFolderPath, const QString& writtenTo)
{
    removeAnythingAt(writtenTo);
    if (!QDir().mkpath(writtenTo))
        throw docx::DocxError("cannot create picture folder");

    PictureMap map;
    try {
        docx::extractPictures(document, writtenTo);
        PieceNumbering pieces(pictureFolderPath);
        // The pieces need to know where pictures stand, never their bytes.
        docx::writeHtml(
            document, [&pieces](const QString& html) { pieces.add(html); }, docx::PictureBytes::Omitted);
        map = pieces.finish();
    } catch (...) {
        removePictureFolder(writtenTo);
        throw;
    }

    const QDir folder(writtenTo);
    if (folder.exists() && folder.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        QDir().rmdir(writtenTo);
    return map;
}

}
