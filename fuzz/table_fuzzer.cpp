// The table readers of import (CSV, TSV, plain separated text) on any bytes.
// Besides not crashing, three things must hold, as for the deck readers: the
// text read from the file in pieces of any size is the text decoded whole;
// the lines read in pieces of any size are the lines read whole; and a table
// taken as cards, written out as show writes it and read again, gives the
// same cards. The CSV delimiter is detected on each input as import detects
// it, and the plain reader and the semicolon CSV give the same lines in
// pieces as whole.
//
// The first byte chooses the size of the pieces (1 to 64); the rest is the
// table.

#include "core/Utf8.h"
#include "exchange/CsvDelimiter.h"
#include "exchange/CsvTable.h"
#include "exchange/PlainTable.h"
#include "exchange/RowCards.h"
#include "exchange/TableText.h"
#include "exchange/TsvTable.h"

#include <QTemporaryFile>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

void check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "oracle failed: %s\n", what);
        std::abort();
    }
}

struct Read {
    std::vector<QStringList> lines;
    std::optional<Formats::TableError> error;

    bool operator==(const Read& other) const
    {
        const bool sameError = error.has_value() == other.error.has_value()
            && (!error
                || (error->line == other.error->line && error->column == other.error->column
                    && error->reason == other.error->reason));
        return lines == other.lines && sameError;
    }
};

template <typename Reader, typename... Options> Read readInPieces(QStringView text, qsizetype piece, Options... options)
{
    Read read;
    Reader reader([&read](Formats::TableLine& line) { read.lines.push_back(line.fields); }, options...);
    try {
        for (qsizetype at = 0; at < text.size(); at += piece)
            reader.feed(text.mid(at, piece));
        reader.finish();
    } catch (const Formats::TableError& error) {
        read.error = error;
    }
    return read;
}

std::vector<Formats::TableLine> numbered(const std::vector<QStringList>& fields)
{
    std::vector<Formats::TableLine> lines;
    for (const QStringList& line : fields)
        lines.push_back({int(lines.size()) + 1, line});
    return lines;
}

template <typename Reader>
void tableOracles(const QString& text, qsizetype piece, void (*write)(const Deck&, ByteSink&),
    std::vector<Formats::TableLine> (*readWhole)(QStringView, int))
{
    const Read whole = readInPieces<Reader>(text, std::max<qsizetype>(text.size(), 1));
    check(readInPieces<Reader>(text, piece) == whole, "the lines read in pieces differ from the lines read whole");
    if (whole.error)
        return;
    Deck deck;
    try {
        deck = Formats::cardsOf(numbered(whole.lines));
    } catch (const Formats::TableError&) {
        return;
    }
    StringSink out;
    write(deck, out);
    const std::string& written = out.bytes();
    const QString again = QString::fromUtf8(written.data(), int(written.size()));
    try {
        check(Formats::cardsOf(readWhole(again, Formats::mostColumns)) == deck,
            "cards written as a table and read again change");
    } catch (const Formats::TableError&) {
        check(false, "cards written as a table are refused when read again");
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > (std::size_t(1) << 20))
        return 0;
    const int piece = 1 + data[0] % 64;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, int(size - 1));

    QTemporaryFile file;
    check(file.open() && file.write(bytes) == bytes.size() && file.flush(), "the table cannot be written for reading");
    QString pieces;
    bool readOk = true;
    try {
        Formats::readTableText(
            file.fileName(), QString(), [&pieces](QStringView text) { pieces += text; }, piece);
    } catch (const Formats::TableError&) {
        readOk = false;
    }
    QString text;
    const bool decoded = Utf8::decodeUtf8(bytes.constData(), std::size_t(bytes.size()), text);
    check(readOk == decoded, "the table read in pieces and decoded whole disagree on UTF-8");
    if (!decoded)
        return 0;
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    check(pieces == text, "the text read in pieces differs from the text decoded whole");

    tableOracles<Formats::CsvReader>(text, piece, Formats::writeCsv, Formats::readCsv);
    tableOracles<Formats::TsvReader>(text, piece, Formats::writeTsv, Formats::readTsv);

    const QChar delimiter = Formats::detectedDelimiter(text, true);
    check(readInPieces<Formats::CsvReader>(text, piece, Formats::mostColumns, delimiter)
            == readInPieces<Formats::CsvReader>(text, text.size() + 1, Formats::mostColumns, delimiter),
        "semicolon or tab CSV read in pieces differs from the lines read whole");
    for (const bool restInLast : {false, true}) {
        check(readInPieces<Formats::PlainReader>(text, piece, 3, QLatin1Char('\t'), restInLast)
                == readInPieces<Formats::PlainReader>(text, text.size() + 1, 3, QLatin1Char('\t'), restInLast),
            "plain text read in pieces differs from the lines read whole");
    }
    return 0;
}
