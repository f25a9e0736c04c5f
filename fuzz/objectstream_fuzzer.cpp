// The deck and settings readers on any bytes. Besides not crashing, two
// things must hold: what is read, written and read again is the same; and
// the fast deck reader, where it accepts a stream, agrees with the general
// reader on the deck.

#include "objectstream/DeckFastPath.h"
#include "objectstream/ObjectStream.h"
#include "objectstream/ValueTree.h"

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
    if (objectstream::detail::readDeckFast(bytes.constData(), std::size_t(bytes.size()), fast)) {
        check(generalAccepts, "the fast path accepts a stream the general reader refuses");
        check(fast == general, "the fast path and the general reader read different decks");
    }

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
