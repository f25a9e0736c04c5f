// The deck and settings readers on any bytes. Besides not crashing, these
// must hold: what is read, written and read again is the same; and
// the fast deck reader, where it accepts a stream, agrees with the general
// reader on the deck, and reads the same through a buffer as over the whole
// stream.

#include "objectstream/DeckFastPath.h"
#include "objectstream/ObjectStream.h"
#include "objectstream/ValueTree.h"

#include <QBuffer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "oracle failed: %s\n", what);
        std::abort();
    }
}

void deckOracles(const QByteArray& bytes)
{
    Deck general;
    QString error;
    objectstream::detail::ValueTree tree;
    const bool generalAccepts = objectstream::detail::parse(bytes.constData(), std::size_t(bytes.size()), tree, error,
                                    objectstream::detail::deckDepth)
        && objectstream::detail::toDeck(tree, general, error);
    Deck fast;
    const bool fastAccepts = objectstream::detail::readDeckFast(bytes.constData(), std::size_t(bytes.size()), fast);
    if (fastAccepts) {
        check(generalAccepts, "the fast path accepts a stream the general reader refuses");
        check(fast == general, "the fast path and the general reader read different decks");
    }

    // Through a buffer whose size the input's last byte chooses, as a file
    // is read, the fast path reads what it reads over the whole stream.
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    const std::size_t bufferBytes = 1 + (bytes.isEmpty() ? 0 : std::uint8_t(bytes.back()));
    Deck chunked;
    const bool chunkedAccepts
        = objectstream::detail::readDeckFast(in, std::uint64_t(bytes.size()), chunked, bufferBytes);
    check(chunkedAccepts == fastAccepts, "read through a buffer, the fast path accepts otherwise");
    check(!chunkedAccepts || chunked == fast, "read through a buffer, the fast path reads another deck");

    Deck read;
    if (!objectstream::readDeck(bytes, read, error)) {
        check(!generalAccepts, "readDeck refuses a deck the general reader accepts");
        return;
    }
    Deck again;
    check(objectstream::readDeck(objectstream::writeDeck(read), again, error), "a written deck does not read back");
    check(again == read, "a deck read, written and read again changes");
}

void settingsOracles(const QByteArray& bytes)
{
    SettingsMap read;
    QString error;
    if (!objectstream::readSettings(bytes, read, error))
        return;
    SettingsMap again;
    check(objectstream::readSettings(objectstream::writeSettings(read), again, error),
        "written settings do not read back");
    check(again == read, "settings read, written and read again change");
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (std::size_t(1) << 24))
        return 0;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    deckOracles(bytes);
    settingsOracles(bytes);
    return 0;
}
