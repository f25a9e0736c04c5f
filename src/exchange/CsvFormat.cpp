#include "exchange/CsvDelimiter.h"
#include "exchange/CsvTable.h"
#include "exchange/Format.h"
#include "exchange/TableRead.h"
#include "exchange/TableWrite.h"

#include <QFile>
#include <QTextCodec>

namespace Formats {

namespace {

constexpr qint64 sampleBytes = 64 * 1024;

// The separator of the file at `path` as its first lines show it. A file
// that cannot be read or decoded gives a comma: the reading that follows
// says what is wrong with it.
QChar detectedIn(const QString& path, const ReadOptions& options)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QLatin1Char(',');
    const QByteArray head = file.read(sampleBytes);
    const QTextCodec* codec
        = options.encoding.isEmpty() ? nullptr : QTextCodec::codecForName(options.encoding.toLatin1());
    const QString text = codec ? codec->toUnicode(head) : QString::fromUtf8(head);
    return detectedDelimiter(text, file.atEnd());
}

Result<Deck> readCsvCards(const QString& path, const ReadOptions& options)
{
    const QChar detected = options.delimiter.isEmpty() ? detectedIn(path, options) : QChar();
    return readTable(path, options, [detected](LineSink sink, int mostFields, const ReadOptions& given) {
        return std::make_unique<CsvReader>(std::move(sink), mostFields, separatorOf(given.delimiter, detected));
    });
}

Result<void> writeCsvCards(const Deck& deck, WriteTarget& target)
{
    return writeTable(deck, target, writeCsv);
}

}

extern const Format csvFormat;
const Format csvFormat{"csv", {QStringLiteral("csv")},
    "comma-separated values (RFC 4180); read with comma, semicolon or tab detected", nullptr, readCsvCards,
    writeCsvCards};

}
