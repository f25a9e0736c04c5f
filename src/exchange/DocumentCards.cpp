/*
 * Turns a Word document's tables into a deck. read() opens the document, extracts its pictures
 * into a folder, then makes one card per two- or three-column row, reporting progress per table.
 * Any exception becomes a Failure through failureOf(), and the picture folder is removed if
 * reading failed after the pictures were made. baseName() strips a readable format's extension
 * from the file name, and deckFile() and pictureFolder() build paths from that name.
 */
#include "exchange/DocumentCards.h"

#include "core/DeckNames.h"
#include "core/TextCut.h"
#include "docx/DocxDocument.h"
#include "docx/DocxError.h"
#include "docx/DocxTables.h"
#include "exchange/Formats.h"
#include "exchange/GetImages.h"

#include <exception>
#include <new>

namespace DocumentCards {

namespace {

Card cardOf(const docx::Row& row, const QString& picture)
{
    // Question and answer are taken from the first two cells, and both counts start at zero.
    return Card{row.at(0), row.at(1), QStringLiteral("0"), QStringLiteral("0"), picture};
}

Deck cardsOf(
    const QVector<docx::Table>& tables, const My::PictureMap& pictures, Platform::Style style, const Progress& progress)
{
    // A document with no table is an error rather than an empty deck.
    if (tables.isEmpty())
        throw docx::DocxError("the document holds no table");
    Deck cards;
    qint64 allRows = 0;
    for (const docx::Table& table : tables)
        allRows += table.size();
    cards.reserve(size_t(allRows));
    // rowIndex counts rows across every table, because pictures are looked up by that index: the
    // first row of a second table after one of 10 rows is row 10.
    int rowIndex = 0;
    for (int t = 0; t < tables.size(); ++t) {
        const docx::Table& table = tables[t];
        const qint64 rows = table.size();
        if (progress)
            progress(t, 0, rows);
        qint64 rowsDone = 0;
        for (const docx::Row& row : table) {
            // Rows of any other width give no card but are still counted, so later rows keep their
            // picture index.
            if (row.size() == 2)
                cards.push_back(cardOf(row, QString()));
            else if (row.size() == 3)
                cards.push_back(cardOf(row, Platform::nativePath(pictures.value(rowIndex), style)));
            ++rowsDone;
            ++rowIndex;
            if (progress)
                progress(t, rowsDone, rows);
        }
    }
    return cards;
}

Failure failureOf(const std::exception_ptr& thrown)
{
    try {
        // Rethrowing lets the catch clauses sort the exception, the most specific first.
        std::rethrow_exception(thrown);
    } catch (const docx::WriteError& error) {
        return Failure{error.reason, error.path};
    } catch (const std::bad_alloc&) {
        return Failure{QStringLiteral("there is not enough memory to read the document")};
    } catch (const std::exception& error) {
        return Failure{QString::fromUtf8(error.what())};
    } catch (...) {
        return Failure{QStringLiteral("the document could not be read")};
    }
}

}

QString baseName(const QString& fileName)
{
    for (const Formats::Format* format : Formats::all()) {
        if (!format->readDocument)
            continue;
        for (const QString& extension : format->extensions) {
            // The match ignores case, so Notes.DOCX gives Notes; the first readable format with a
            // matching extension wins.
            if (fileName.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive))
                return TextCut::withoutLast(fileName, int(extension.size()) + 1);
        }
    }
    // With no known extension, the length of the document suffix is cut whatever the name ends
    // with.
    return TextCut::withoutLast(fileName, DeckNames::documentSuffix().size());
}

QString deckFile(const QString& directory, const QString& fileName)
{
    return directory + QLatin1Char('/') + baseName(fileName) + DeckNames::deckSuffix();
}

QString pictureFolder(const QString& directory, const QString& fileName)
{
    return DeckNames::pictureFolder(directory, baseName(fileName));
}

Result<Deck> read(const QString& documentPath, const QString& pictureFolder, Platform::Style style,
    const Progress& progress, const QString& writtenTo, docx::Markup markup)
{
    // Pictures are written to writtenTo when it is given, otherwise to pictureFolder; GetImages is
    // given both.
    const QString folder = writtenTo.isEmpty() ? pictureFolder : writtenTo;
    bool picturesMade = false;
    try {
        docx::Document document(documentPath, markup);
        const My::PictureMap pictures = My::GetImages(document, pictureFolder, folder);
        // Set only after GetImages returns, so only failures in reading the tables remove the
        // folder here.
        picturesMade = true;
        return cardsOf(docx::readTables(document.body()), pictures, style, progress);
    } catch (...) {
        // GetImages takes back its own folder when it fails itself.
        if (picturesMade)
            My::removePictureFolder(folder);
        return failureOf(std::current_exception());
    }
}

}
