// import's CSV and TSV readers on any bytes. Besides not crashing, three
// things must hold, as for the deck readers: the text read from the file in
// pieces of any size is the text decoded whole; the lines read in pieces of
// any size are the lines read whole; and a table taken as cards, written out
// as show writes it and read again, gives the same cards.
//
// The first byte chooses the size of the pieces (1 to 64); the rest is the
// table.

#include "cli/CommandFailure.h"
#include "cli/CsvTable.h"
#include "cli/Output.h"
#include "cli/TableCards.h"
#include "cli/TableText.h"
#include "cli/TsvTable.h"
#include "core/Utf8.h"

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
    std::optional<cli::TableError> error;

    bool operator==(const Read& other) const
    {
        const bool sameError = error.has_value() == other.error.has_value()
            && (!error || (error->line == other.error->line && error->reason == other.error->reason));
        return lines == other.lines && sameError;
    }
};

template <typename Reader> Read readInPieces(QStringView text, qsizetype piece)
{
    Read read;
    Reader reader([&read](cli::TableLine& line) { read.lines.push_back(line.fields); });
    try {
        for (qsizetype at = 0; at < text.size(); at += piece)
            reader.feed(text.mid(at, piece));
        reader.finish();
    } catch (const cli::TableError& error) {
        read.error = error;
    }
    return read;
}

std::vector<cli::TableLine> numbered(const std::vector<QStringList>& fields)
{
    std::vector<cli::TableLine> lines;
    for (const QStringList& line : fields)
        lines.push_back({int(lines.size()) + 1, line});
    return lines;
}

template <typename Reader>
void tableOracles(const QString& text, qsizetype piece, void (*write)(const Deck&, cli::Output&),
    std::vector<cli::TableLine> (*readWhole)(QStringView))
{
    const Read whole = readInPieces<Reader>(text, std::max<qsizetype>(text.size(), 1));
    check(readInPieces<Reader>(text, piece) == whole, "the lines read in pieces differ from the lines read whole");
    if (whole.error)
        return;
    Deck deck;
    try {
        deck = cli::cardsOf(numbered(whole.lines));
    } catch (const cli::TableError&) {
        return;
    }
    std::string written;
    {
        cli::Output out(&written);
        write(deck, out);
        out.flush();
    }
    const QString again = QString::fromUtf8(written.data(), int(written.size()));
    try {
        check(cli::cardsOf(readWhole(again)) == deck, "cards written as a table and read again change");
    } catch (const cli::TableError&) {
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
        cli::readTableText(
            file.fileName(), [&pieces](QStringView text) { pieces += text; }, piece);
    } catch (const cli::CommandFailure&) {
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

    tableOracles<cli::CsvReader>(text, piece, cli::writeCsv, cli::readCsv);
    tableOracles<cli::TsvReader>(text, piece, cli::writeTsv, cli::readTsv);
    return 0;
}
