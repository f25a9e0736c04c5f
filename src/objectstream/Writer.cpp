// The writer: the standard protocol-4 encoding of a deck or a settings map,
// byte for byte what CPython's pickle.dumps(obj, protocol=4) produces.
//
// Framing follows CPython's C pickler: a frame opens with the first byte
// written after PROTO (or after a text written outside frames), is checked at
// the start of every object (text, list, dictionary, integer, boolean) and
// closed there once it holds 65,536 bytes or more; a frame of fewer than 4
// bytes loses its FRAME header. A text of 65,536 UTF-8 bytes or more closes
// the frame before it and is written outside frames; its MEMOIZE opens the
// next frame.
//
// Memo references: texts are remembered by value. The deck writer remembers
// only texts of at most two UTF-16 units (the counts "0" to "99", the empty
// picture path), through a direct table, which keeps the million-card write
// fast; the settings writer remembers every text. Any such value-based choice
// gives CPython's bytes for a deck whose other texts are distinct, since
// CPython shares the empty text and one-character texts itself.

#include "core/Utf8.h"
#include "objectstream/ObjectStream.h"
#include "objectstream/Opcodes.h"

#include <QHash>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <vector>

namespace objectstream {

namespace {

constexpr std::size_t frameHeaderSize = 9;
constexpr std::size_t frameSizeTarget = 64 * 1024;
constexpr std::size_t frameSizeMin = 4;
constexpr std::size_t batchSize = 1000;

void putLittleEndian(char* out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[i] = char((value >> (8 * i)) & 0xFF);
}

class Writer {
public:
    explicit Writer(std::size_t expectedSize, bool rememberAllTexts)
        : m_rememberAll(rememberAllTexts)
        , m_shortMemo(shortKeyCount, 0)
    {
        grow(expectedSize < 4096 ? 4096 : expectedSize);
        char* p = room(2, false);
        p[0] = char(op::PROTO);
        p[1] = 4;
        advance(p + 2);
        m_framing = true;
    }

    void beginList() { beginContainer(op::EMPTY_LIST); }
    void beginDict() { beginContainer(op::EMPTY_DICT); }
    void opcode(std::uint8_t code)
    {
        char* p = room(1);
        *p = char(code);
        advance(p + 1);
    }

    void text(const QString& value)
    {
        boundary();
        const std::size_t n = std::size_t(value.size());
        const ushort* units = value.utf16();

        // A text remembered already is written as a memo reference.
        std::uint32_t* slot = nullptr;
        const int key = shortKey(units, n);
        if (key >= 0) {
            slot = &m_shortMemo[std::size_t(key)];
        } else if (m_rememberAll) {
            slot = &m_longMemo[value];
        }
        if (slot != nullptr && *slot != 0) {
            memoGet(*slot - 1);
            return;
        }

        if (3 * n < 256) {
            // Short for certain: one pass, length filled in afterwards.
            char* p = room(2 + 3 * n + 1);
            p[0] = char(op::SHORT_BINUNICODE);
            char* end = Utf8::encodeUtf8(units, n, p + 2);
            p[1] = char(end - (p + 2));
            *end++ = char(op::MEMOIZE);
            advance(end);
        } else {
            const std::size_t length = Utf8::utf8Length(units, n);
            if (length < 256) {
                char* p = room(2 + length + 1);
                p[0] = char(op::SHORT_BINUNICODE);
                p[1] = char(length);
                char* end = Utf8::encodeUtf8(units, n, p + 2);
                *end++ = char(op::MEMOIZE);
                advance(end);
            } else {
                const bool large = length >= frameSizeTarget;
                if (large)
                    commitFrame();
                const std::size_t header = length > 0xFFFFFFFFULL ? 9 : 5;
                char* p = room(header + length, !large);
                p[0] = char(header == 9 ? op::BINUNICODE8 : op::BINUNICODE);
                putLittleEndian(p + 1, length, int(header - 1));
                char* end = Utf8::encodeUtf8(units, n, p + header);
                advance(end);
                opcode(op::MEMOIZE);
            }
        }
        if (slot != nullptr)
            *slot = m_memoCount + 1;
        ++m_memoCount;
    }

    void integer(qint64 value)
    {
        boundary();
        char* p = room(10);
        if (value >= 0 && value <= 0xFF) {
            p[0] = char(op::BININT1);
            p[1] = char(value);
            advance(p + 2);
        } else if (value >= 0 && value <= 0xFFFF) {
            p[0] = char(op::BININT2);
            putLittleEndian(p + 1, std::uint64_t(value), 2);
            advance(p + 3);
        } else if (value >= std::numeric_limits<std::int32_t>::min()
            && value <= std::numeric_limits<std::int32_t>::max()) {
            p[0] = char(op::BININT);
            putLittleEndian(p + 1, std::uint64_t(value), 4);
            advance(p + 5);
        } else {
            // The shortest little-endian two's complement form, as CPython.
            int bytes = 8;
            while (bytes > 1) {
                const qint64 limit = qint64(1) << (8 * (bytes - 1) - 1);
                if (value < -limit || value >= limit)
                    break;
                --bytes;
            }
            p[0] = char(op::LONG1);
            p[1] = char(bytes);
            putLittleEndian(p + 2, std::uint64_t(value), bytes);
            advance(p + 2 + bytes);
        }
    }

    void boolean(bool value)
    {
        boundary();
        opcode(value ? op::NEWTRUE : op::NEWFALSE);
    }

    QByteArray finish()
    {
        opcode(op::STOP);
        commitFrame();
        // Shrinking keeps the allocation: what lies beyond the end was never
        // touched, so it takes address space only.
        m_buffer.resize(int(m_size));
        return std::move(m_buffer);
    }

private:
    // Keys of the direct memo table: the empty text, every one-unit text and
    // every two-unit ASCII text.
    static constexpr int shortKeyCount = 1 + 65536 + 128 * 128;
    static int shortKey(const ushort* u, std::size_t n)
    {
        if (n == 0)
            return 0;
        if (n == 1)
            return 1 + u[0];
        if (n == 2 && u[0] < 128 && u[1] < 128)
            return 1 + 65536 + u[0] * 128 + u[1];
        return -1;
    }

    void beginContainer(std::uint8_t code)
    {
        boundary();
        char* p = room(2);
        p[0] = char(code);
        p[1] = char(op::MEMOIZE);
        advance(p + 2);
        ++m_memoCount;
    }

    void memoGet(std::uint32_t index)
    {
        char* p = room(5);
        if (index < 256) {
            p[0] = char(op::BINGET);
            p[1] = char(index);
            advance(p + 2);
        } else {
            p[0] = char(op::LONG_BINGET);
            putLittleEndian(p + 1, index, 4);
            advance(p + 5);
        }
    }

    // CPython checks the frame at the start of every object it saves.
    void boundary()
    {
        if (m_frameStart >= 0 && m_size - std::size_t(m_frameStart) - frameHeaderSize >= frameSizeTarget)
            commitFrame();
    }

    void commitFrame()
    {
        if (m_frameStart < 0)
            return;
        char* start = m_data + m_frameStart;
        const std::size_t length = m_size - std::size_t(m_frameStart) - frameHeaderSize;
        if (length >= frameSizeMin) {
            start[0] = char(op::FRAME);
            putLittleEndian(start + 1, length, 8);
        } else {
            std::memmove(start, start + frameHeaderSize, length);
            m_size -= frameHeaderSize;
        }
        m_frameStart = -1;
    }

    // Room for `bytes` more bytes, opening a frame first when none is open
    // and `framed` is set. Write there, then call advance with the end.
    char* room(std::size_t bytes, bool framed = true)
    {
        if (m_size + bytes + frameHeaderSize > m_capacity)
            grow(m_size + bytes + frameHeaderSize);
        if (framed && m_framing && m_frameStart < 0) {
            m_frameStart = std::int64_t(m_size);
            m_size += frameHeaderSize;
        }
        return m_data + m_size;
    }
    void advance(char* end) { m_size = std::size_t(end - m_data); }

    void grow(std::size_t needed)
    {
        // A QByteArray holds less than 2 GiB.
        constexpr std::size_t maximum = std::numeric_limits<int>::max() - 64;
        if (needed > maximum)
            throw std::length_error("the file would be larger than 2 GiB");
        std::size_t capacity = m_capacity == 0 ? needed : m_capacity;
        while (capacity < needed)
            capacity *= 2;
        capacity = std::min(capacity, maximum);
        m_buffer.resize(int(capacity));
        m_data = m_buffer.data();
        m_capacity = capacity;
    }

    QByteArray m_buffer;
    char* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    std::int64_t m_frameStart = -1;
    bool m_framing = false;

    std::uint32_t m_memoCount = 0;
    bool m_rememberAll;
    std::vector<std::uint32_t> m_shortMemo; // memo index + 1, or 0
    QHash<QString, std::uint32_t> m_longMemo;
};

// The items of a container in batches: one item alone without MARK, else
// MARK ... close for every batch of at most 1000; nothing when empty.
template <typename WriteItem>
void writeBatches(Writer& writer, std::size_t count, std::uint8_t single, std::uint8_t many, WriteItem writeItem)
{
    if (count == 1) {
        writeItem(0);
        writer.opcode(single);
        return;
    }
    std::size_t i = 0;
    while (i < count) {
        writer.opcode(op::MARK);
        const std::size_t end = std::min(count, i + batchSize);
        for (; i < end; ++i)
            writeItem(i);
        writer.opcode(many);
    }
}

}

namespace {

// An upper bound of the size of a deck's stream, so that the buffer is
// allocated once: every text counted written in full, every frame at its
// smallest.
std::size_t deckStreamBound(const Deck& deck)
{
    std::size_t size = 16 + 2 * (deck.size() / batchSize + 1);
    for (const Card& card : deck) {
        size += 4;
        for (const QString& text : card) {
            const std::size_t length = Utf8::utf8Length(text.utf16(), std::size_t(text.size()));
            size += (length < 256 ? 2 : length <= 0xFFFFFFFFULL ? 5 : 9) + length + 1;
        }
    }
    return size + frameHeaderSize * (size / frameSizeTarget + 2);
}

}

QByteArray writeDeck(const Deck& deck)
{
    Writer writer(deckStreamBound(deck), false);
    writer.beginList();
    writeBatches(writer, deck.size(), op::APPEND, op::APPENDS, [&](std::size_t i) {
        const Card& card = deck[i];
        writer.beginList();
        writeBatches(
            writer, card.size(), op::APPEND, op::APPENDS, [&](std::size_t field) { writer.text(card[field]); });
    });
    return writer.finish();
}

QByteArray writeSettings(const SettingsMap& map)
{
    Writer writer(256, true);
    writer.beginDict();
    const auto& entries = map.entries();
    writeBatches(writer, std::size_t(entries.size()), op::SETITEM, op::SETITEMS, [&](std::size_t i) {
        const SettingsMap::Entry& entry = entries[int(i)];
        writer.text(entry.first);
        const SettingValue& value = entry.second;
        if (const QString* text = std::get_if<QString>(&value))
            writer.text(*text);
        else if (const qint64* number = std::get_if<qint64>(&value))
            writer.integer(*number);
        else
            writer.boolean(std::get<bool>(value));
    });
    return writer.finish();
}

}
