#include "objectstream/DeckFastPath.h"

#include "core/Utf8.h"
#include "objectstream/Opcodes.h"

#include <QIODevice>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace objectstream::detail {

namespace {

// Reads the stream shapes that writers of decks produce, straight into the
// Deck: the deck list, its cards in batches (MARK ... APPENDS, or one card
// and APPEND), each card a list whose five texts come in batches, with
// MEMOIZE, BINPUT or LONG_BINPUT after any object, memo references to texts
// and FRAME between any two opcodes. Anything else, malformed or merely
// unusual, makes it give up; the general reader then decides.
class FastDeckReader {
public:
    // Over bytes that are all in memory.
    FastDeckReader(const char* data, std::size_t size, Deck& deck)
        : m_p(reinterpret_cast<const std::uint8_t*>(data))
        , m_end(m_p + size)
        , m_endOffset(size)
        , m_size(size)
        , m_deck(deck)
    {
    }
    // Over the `size` bytes `in` delivers, a buffer of them at a time.
    FastDeckReader(QIODevice& in, std::uint64_t size, std::size_t bufferBytes, Deck& deck)
        : m_size(size)
        , m_in(&in)
        , m_bufferBytes(std::max<std::size_t>(bufferBytes, 1))
        , m_deck(deck)
    {
    }

    bool run()
    {
        if (!more(2) || m_p[0] != op::PROTO || m_p[1] < 2 || m_p[1] > 4)
            return false;
        m_p += 2;
        reserveForWholeFile();
        int code = next();
        if (code != op::EMPTY_LIST || !remember(listSlot))
            return false;
        code = next();
        for (;;) {
            if (code == op::STOP)
                return true;
            if (code == op::EMPTY_LIST) {
                // One card closed by APPEND.
                if (!card(code) || code != op::APPEND)
                    return false;
                code = next();
            } else if (code == op::MARK) {
                code = next();
                while (code == op::EMPTY_LIST) {
                    if (!card(code))
                        return false;
                    if (m_deck.size() == sampleCards)
                        reserveMemo();
                }
                if (code != op::APPENDS)
                    return false;
                code = next();
            } else {
                return false;
            }
        }
    }

private:
    static constexpr std::uint32_t listSlot = 0xFFFFFFFFu;
    static constexpr std::size_t sampleCards = 512;
    static constexpr std::size_t mostCards = std::size_t(1) << 29;
    // The fewest bytes a card takes: EMPTY_LIST, MARK, five two-byte memo
    // references and APPENDS.
    static constexpr std::size_t smallestCard = 13;

    // The deck is sized once, for as many cards as the file could hold, so
    // that it never moves while it grows. Only what the cards fill is ever
    // touched; the rest stays address space.
    void reserveForWholeFile()
    {
        const std::size_t cards = std::size_t(std::min<std::uint64_t>(left() / smallestCard + 1, mostCards));
        m_deck.reserve(cards);
    }

    // Once the first cards are read, the memo is sized for the whole file as
    // those cards suggest; a wrong guess only means growing after all.
    void reserveMemo()
    {
        const double read = double(m_size - left());
        const std::size_t cards = std::size_t(double(m_size) / read * double(m_deck.size()) * 1.02) + 16;
        const std::size_t memoPerCard = m_memo.size() / m_deck.size() + 1;
        m_memo.reserve(cards * memoPerCard);
    }

    // The next opcode, FRAME headers skipped; -1 at the end or at a frame
    // that reaches past the end, which every caller takes as giving up.
    int next()
    {
        if (!skipFrames())
            return -1;
        return *m_p++;
    }
    int peek()
    {
        if (!skipFrames())
            return -1;
        return *m_p;
    }
    bool skipFrames()
    {
        for (;;) {
            if (!more(1))
                return false;
            if (*m_p != op::FRAME)
                return true;
            if (!more(9))
                return false;
            std::uint64_t length = 0;
            for (int i = 0; i < 8; ++i)
                length |= std::uint64_t(m_p[1 + i]) << (8 * i);
            // Checked before stepping over the header, so that a caller
            // that looks again finds the same bad frame.
            if (length > left() - 9)
                return false;
            m_p += 9;
        }
    }

    // Bytes of the stream from m_p to its end, in the buffer or not yet.
    std::uint64_t left() const { return m_size - m_endOffset + std::uint64_t(m_end - m_p); }

    // Whether the next `count` bytes are in the buffer, after refilling it
    // if they are not yet.
    bool more(std::size_t count) { return std::size_t(m_end - m_p) >= count || refill(count); }

    // Keeps the bytes not yet read and reads as many more as the buffer
    // holds, the buffer made larger for a `count` that needs it (and small
    // again afterwards). False when the stream, or the input, ends first.
    Q_DECL_COLD_FUNCTION bool refill(std::size_t count)
    {
        if (m_in == nullptr || count > left())
            return false;
        const std::size_t kept = std::size_t(m_end - m_p);
        const std::size_t capacity = std::max(count, m_bufferBytes);
        if (capacity != m_capacity) {
            std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[capacity]);
            std::copy(m_p, m_end, buffer.get());
            m_buffer = std::move(buffer);
            m_capacity = capacity;
        } else if (kept > 0) {
            std::memmove(m_buffer.get(), m_p, kept);
        }
        m_p = m_buffer.get();
        m_end = m_p + kept;
        const std::size_t wanted = std::size_t(std::min<std::uint64_t>(capacity - kept, m_size - m_endOffset));
        for (std::size_t got = 0; got < wanted;) {
            const qint64 read = m_in->read(reinterpret_cast<char*>(m_buffer.get() + kept + got), qint64(wanted - got));
            if (read <= 0)
                return false;
            got += std::size_t(read);
            m_end += read;
            m_endOffset += std::uint64_t(read);
        }
        return true;
    }

    // The memo operations that may follow an object: each records `slot`
    // (a card field, or a list, which a memo reference may not bring back).
    bool remember(std::uint32_t slot)
    {
        for (;;) {
            const int code = peek();
            if (code < 0) {
                return false;
            } else if (code == op::MEMOIZE) {
                ++m_p;
            } else if (code == op::BINPUT || code == op::LONG_BINPUT) {
                const int bytes = code == op::BINPUT ? 1 : 4;
                if (!more(std::size_t(1 + bytes)))
                    return false;
                std::uint32_t index = m_p[1];
                if (bytes == 4)
                    index = std::uint32_t(m_p[1]) | std::uint32_t(m_p[2]) << 8 | std::uint32_t(m_p[3]) << 16
                        | std::uint32_t(m_p[4]) << 24;
                if (index != m_memo.size())
                    return false; // out of order: left to the general reader
                m_p += 1 + bytes;
            } else {
                return true;
            }
            m_memo.push_back(slot);
        }
    }

    // A card, its EMPTY_LIST read; leaves in `code` the opcode after it.
    bool card(int& code)
    {
        const std::size_t index = m_deck.size();
        if (index >= mostCards)
            return false;
        m_deck.emplace_back();
        if (!remember(listSlot))
            return false;
        int field = 0;
        code = next();
        for (;;) {
            if (code == op::MARK) {
                code = next();
                while (isText(code)) {
                    if (field == 5 || !text(code, index, field++))
                        return false;
                    code = next();
                }
                if (code != op::APPENDS)
                    return false;
                code = next();
            } else if (isText(code)) {
                if (field == 5 || !text(code, index, field++) || next() != op::APPEND)
                    return false;
                code = next();
            } else {
                break;
            }
        }
        return field == 5;
    }

    static bool isText(int code)
    {
        return code == op::SHORT_BINUNICODE || code == op::BINUNICODE || code == op::BINUNICODE8 || code == op::BINGET
            || code == op::LONG_BINGET;
    }

    bool text(int code, std::size_t cardIndex, int field)
    {
        QString& target = m_deck[cardIndex][std::size_t(field)];
        if (code == op::BINGET || code == op::LONG_BINGET) {
            const int bytes = code == op::BINGET ? 1 : 4;
            if (!more(std::size_t(bytes)))
                return false;
            std::uint32_t index = m_p[0];
            if (bytes == 4)
                index = std::uint32_t(m_p[0]) | std::uint32_t(m_p[1]) << 8 | std::uint32_t(m_p[2]) << 16
                    | std::uint32_t(m_p[3]) << 24;
            m_p += bytes;
            if (index >= m_memo.size() || m_memo[index] == listSlot)
                return false;
            const std::uint32_t slot = m_memo[index];
            target = m_deck[slot >> 3][slot & 7];
        } else {
            const int bytes = code == op::SHORT_BINUNICODE ? 1 : code == op::BINUNICODE ? 4 : 8;
            if (!more(std::size_t(bytes)))
                return false;
            std::uint64_t length = 0;
            for (int i = 0; i < bytes; ++i)
                length |= std::uint64_t(m_p[i]) << (8 * i);
            m_p += bytes;
            if (length > left() || !more(std::size_t(length)))
                return false;
            if (!shortText(std::size_t(length), target)
                && !Utf8::decodeUtf8(reinterpret_cast<const char*>(m_p), std::size_t(length), target))
                return false;
            m_p += length;
        }
        return remember(std::uint32_t(cardIndex << 3) | std::uint32_t(field));
    }

    // A text of one or two ASCII characters, most of all a count, shares the
    // buffer of the first one like it: a writer that shares no text, or
    // shares texts by object rather than by value, writes each count anew,
    // and two million counts would take a buffer each.
    bool shortText(std::size_t length, QString& target)
    {
        if (length == 0 || length > 2 || m_p[0] >= 0x80 || (length == 2 && m_p[1] >= 0x80))
            return false;
        if (m_shortTexts.empty())
            m_shortTexts.resize(0x80 + 0x80 * 0x80);
        QString& known = m_shortTexts[length == 1 ? m_p[0] : 0x80 + m_p[0] * 0x80 + m_p[1]];
        if (known.isNull())
            known = QString::fromLatin1(reinterpret_cast<const char*>(m_p), int(length));
        target = known;
        return true;
    }

    // The bytes at hand: the stream's own, or the buffer's.
    const std::uint8_t* m_p = nullptr;
    const std::uint8_t* m_end = nullptr;
    // Where m_end is in the stream, and the stream's size.
    std::uint64_t m_endOffset = 0;
    const std::uint64_t m_size;
    // Where the stream comes from when it is not all in memory.
    QIODevice* const m_in = nullptr;
    const std::size_t m_bufferBytes = 0;
    std::unique_ptr<std::uint8_t[]> m_buffer;
    std::size_t m_capacity = 0;
    Deck& m_deck;
    // Memo entries: card index * 8 + field for a text, listSlot for a list.
    std::vector<std::uint32_t> m_memo;
    // By their one or two bytes.
    std::vector<QString> m_shortTexts;
};

}

bool readDeckFast(const char* data, std::size_t size, Deck& deck)
{
    FastDeckReader reader(data, size, deck);
    return reader.run();
}

bool readDeckFast(QIODevice& in, std::uint64_t size, Deck& deck, std::size_t bufferBytes)
{
    FastDeckReader reader(in, size, bufferBytes, deck);
    return reader.run();
}

}
