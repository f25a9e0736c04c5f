/*
 * Reads a table file into a deck by streaming its text through a format's line reader into
 * RowCards, then resolving picture paths; a TableError thrown at any step becomes a Failure naming
 * line and column. It also turns the --delimiter value into a separator.
 */
#include "exchange/TableRead.h"

#include "exchange/RowCards.h"
#include "exchange/TableText.h"

#include <QDir>
#include <QFileInfo>

namespace Formats {

Failure failureOf(const TableError& error)
{
    if (error.line <= 0)
        return Failure(error.reason);
    const QString where = error.column > 0 ? QStringLiteral("line %1, column %2: ").arg(error.line).arg(error.column)
                                           : QStringLiteral("line %1: ").arg(error.line);
    return Failure(where + error.reason);
}

void resolvePictures(Deck& deck, const QString& table, const ReadOptions& options)
{
    // absoluteFilePath leaves an absolute picture path as it is; cleanPath then folds "." and ".."
    // parts.
    const QDir from(options.mediaFolder.isEmpty() ? QFileInfo(table).absolutePath() : options.mediaFolder);
    for (Card& card : deck) {
        QString& picture = card[CardField::PicturePath];
        if (!picture.isEmpty())
            picture = QDir::cleanPath(from.absoluteFilePath(picture));
    }
}

QChar separatorOf(const QString& delimiter, QChar otherwise)
{
    if (delimiter.isEmpty())
        return otherwise;
    if (delimiter == QLatin1String("tab") || delimiter == QLatin1String("\\t"))
        return QLatin1Char('\t');
    const QChar c = delimiter.at(0);
    // A line break or a quote cannot separate fields, so each is refused like a longer string.
    if (delimiter.size() != 1 || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('"'))
        throw TableError{
            0, 0, QStringLiteral("--delimiter \"%1\" is no separator: give one character, or tab").arg(delimiter)};
    return c;
}

Result<Deck> readTable(const QString& path, const ReadOptions& options, const MakeLineReader& makeReader)
{
    // The table is read in pieces and each line made a card as it ends:
    // nothing is held but the cards and the line being read.
    try {
        RowCards cards(options);
        const std::unique_ptr<LineReader> reader
            = makeReader([&cards](TableLine& line) { cards.add(line); }, cards.widestLine(), options);
        readTableText(path, options.encoding, [&reader](QStringView text) { reader->feed(text); });
        reader->finish();
        Deck deck = cards.take();
        resolvePictures(deck, path, options);
        return deck;
    } catch (const TableError& error) {
        return failureOf(error);
    }
}

}
