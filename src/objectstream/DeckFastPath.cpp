#include "objectstream/DeckFastPath.h"

#include "core/Utf8.h"
#include "objectstream/Opcodes.h"

#include <algorithm>
#include <cstdint>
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
    FastDeckReader(const char* data, std::size_t size, Deck& deck)
        : m_begin(reinterpret_cast<const std::uint8_t*>(data))
        , m_p(m_begin)
        , m_end(m_p + size)
        , m_deck(deck)
    {
    }

    bool run()
    {
        if (m_end - m_p < 2 || m_p[0] != op::PROTO || m_p[1] < 2 || m_p[1] > 4)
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
        const std::size_t cards = std::min(std::size_t(m_end - m_p) / smallestCard + 1, mostCards);
        m_deck.reserve(cards);
    }

    // Once the first cards are read, the memo is sized for the whole file as
    // those cards suggest; a wrong guess only means growing after all.
    void reserveMemo()
    {
        const std::size_t read = std::size_t(m_p - m_begin);
        const std::size_t total = std::size_t(m_end - m_begin);
        const std::size_t cards = std::size_t(double(total) / double(read) * double(m_deck.size()) * 1.02) + 16;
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
        while (m_p < m_end && *m_p == op::FRAME) {
            if (m_end - m_p < 9)
                return false;
            std::uint64_t length = 0;
            for (int i = 0; i < 8; ++i)
                length |= std::uint64_t(m_p[1 + i]) << (8 * i);
            // Checked before stepping over the header, so that a caller
            // that looks again finds the same bad frame.
            if (length > std::uint64_t(m_end - m_p - 9))
                return false;
            m_p += 9;
        }
        return m_p < m_end;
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
                if (m_end - m_p < 1 + bytes)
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
            if (m_end - m_p < bytes)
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
            if (m_end - m_p < bytes)
                return false;
            std::uint64_t length = 0;
            for (int i = 0; i < bytes; ++i)
                length |= std::uint64_t(m_p[i]) << (8 * i);
            m_p += bytes;
            if (length > std::uint64_t(m_end - m_p))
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

    const std::uint8_t* const m_begin;
    const std::uint8_t* m_p;
    const std::uint8_t* const m_end;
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

}
