/*
 * Reads a whole source file into one string through the table text reader, and splits a text into
 * its lines.
 */
#include "exchange/SourceText.h"

#include "exchange/TableColumns.h"
#include "exchange/TableRead.h"
#include "exchange/TableText.h"

#include <QRegularExpression>

namespace SourceText {

Result<QString> read(const QString& path, const QString& encoding)
{
    QString text;
    try {
        Formats::readTableText(path, encoding, [&text](QStringView piece) { text += piece; });
    } catch (const Formats::TableError& error) {
        return Formats::failureOf(error);
    }
    return text;
}

QStringList lines(const QString& text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    QStringList result = text.split(lineEnd);
    // Splitting "a\nb\n" gives "a", "b" and "", the last dropped; an empty text gives one empty
    // piece, also dropped, so no lines.
    if (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    return result;
}

}
