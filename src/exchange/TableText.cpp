#include "exchange/TableText.h"

#include "core/Utf8.h"
#include "exchange/TableColumns.h"

#include <QFile>
#include <QTextCodec>

#include <limits>
#include <memory>

namespace Formats {

namespace {

// A deck file is written whole from memory: it holds less than 2 GiB, and
// no table larger than that makes one.
constexpr qint64 largestTable = std::numeric_limits<int>::max();

bool decode(const QByteArray& bytes, QString& text)
{
    return Utf8::decodeUtf8(bytes.constData(), std::size_t(bytes.size()), text);
}

// How many of `bytes` end on a whole UTF-8 sequence; the rest waits for the
// next piece.
int wholeSequences(const QByteArray& bytes)
{
    const int size = bytes.size();
    for (int k = 1; k <= 3 && k <= size; ++k) {
        const auto byte = uchar(bytes[size - k]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > k ? size - k : size;
    }
    return size;
}

// The line ends in `bytes` (LF, CRLF or a lone CR, as the readers count
// them), carrying a CR at the end over to the next piece.
int lineEnds(const QByteArray& bytes, bool& afterCr)
{
    int ends = 0;
    for (const char c : bytes) {
        if (c == '\r' || (c == '\n' && !afterCr))
            ++ends;
        afterCr = c == '\r';
    }
    return ends;
}

// The line of `bytes` that is not UTF-8, counted from `firstLine`: a line
// end never sits inside a sequence, so each line is checked on its own.
int badLine(const QByteArray& bytes, int firstLine)
{
    QString scratch;
    int line = firstLine;
    int start = 0;
    for (int i = 0; i <= bytes.size(); ++i) {
        const bool end = i == bytes.size() || bytes[i] == '\n' || bytes[i] == '\r';
        if (!end)
            continue;
        if (!decode(bytes.mid(start, i - start), scratch))
            return line;
        if (i < bytes.size() && !(bytes[i] == '\n' && i > 0 && bytes[i - 1] == '\r'))
            ++line;
        start = i + 1;
    }
    return line;
}

// The codec `encoding` names, or null for strict UTF-8, which has a reader of
// its own: Qt's would replace a bad sequence without a word.
QTextCodec* codecNamed(const QString& encoding)
{
    if (encoding.isEmpty())
        return nullptr;
    QTextCodec* codec = QTextCodec::codecForName(encoding.toLatin1());
    if (!codec)
        throw TableError{0, 0, QStringLiteral("no encoding is called \"%1\"").arg(encoding)};
    return codec->mibEnum() == 106 ? nullptr : codec;
}

}

void readTableText(
    const QString& path, const QString& encoding, const std::function<void(QStringView)>& consume, qint64 pieceBytes)
{
    QTextCodec* const codec = codecNamed(encoding);
    std::unique_ptr<QTextDecoder> decoder(codec ? codec->makeDecoder() : nullptr);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TableError{0, 0, QStringLiteral("cannot be read: ") + file.errorString()};
    const auto tooLarge = [] {
        return TableError{0, 0, QStringLiteral("is larger than 2 GiB, more than a deck file can hold")};
    };
    if (file.size() > largestTable)
        throw tooLarge();

    QByteArray bytes;
    QString text;
    qint64 total = 0;
    int line = 1;
    bool afterCr = false;
    bool first = true;
    for (;;) {
        const QByteArray piece = file.read(pieceBytes);
        if (file.error() != QFileDevice::NoError)
            throw TableError{0, 0, QStringLiteral("cannot be read: ") + file.errorString()};
        total += piece.size();
        if (total > largestTable)
            throw tooLarge();
        const bool atEnd = piece.isEmpty();
        if (decoder) {
            text = decoder->toUnicode(piece);
        } else {
            bytes += piece;
            const int whole = atEnd ? bytes.size() : wholeSequences(bytes);
            const QByteArray ready = bytes.left(whole);
            bytes.remove(0, whole);
            if (!decode(ready, text))
                throw TableError{
                    badLine(ready, line), 0, QStringLiteral("not UTF-8 text; give --encoding if it is in another")};
            line += lineEnds(ready, afterCr);
        }
        QStringView view(text);
        if (first && view.startsWith(QChar(0xFEFF)))
            view = view.mid(1);
        if (!text.isEmpty())
            first = false;
        consume(view);
        if (atEnd)
            return;
    }
}

}
