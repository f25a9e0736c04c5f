#include "core/Utf8.h"

#include <QtAlgorithms>

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Utf8 {

namespace {

#if defined(__SSE2__)
// Loads the eight UTF-16 units at u into `units`; true when all are ASCII.
bool eightAscii(const ushort* u, __m128i& units)
{
    units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u));
    const __m128i nonAscii = _mm_and_si128(units, _mm_set1_epi16(short(0xFF80)));
    return _mm_movemask_epi8(_mm_cmpeq_epi16(nonAscii, _mm_setzero_si128())) == 0xFFFF;
}
#endif

// Whether u[i] is a high surrogate followed by a low one.
bool startsSurrogatePair(const ushort* u, std::size_t i, std::size_t n)
{
    return u[i] >= 0xD800 && u[i] < 0xDC00 && i + 1 < n && u[i + 1] >= 0xDC00 && u[i + 1] < 0xE000;
}

// Length of the leading run of ASCII bytes.
std::size_t asciiPrefix(const std::uint8_t* p, std::size_t size)
{
    std::size_t i = 0;
    while (size - i >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ULL)
            break;
        i += 8;
    }
    while (i < size && p[i] < 0x80)
        ++i;
    return i;
}

bool isContinuation(std::uint8_t b)
{
    return (b & 0xC0) == 0x80;
}

// The UTF-16 units that valid UTF-8 bytes decode to: one for each byte
// that is not a continuation byte, and one more for each lead of four.
std::size_t utf16Length(const std::uint8_t* p, std::size_t size)
{
    std::size_t units = 0;
    std::size_t i = 0;
    constexpr std::uint64_t highBits = 0x8080808080808080ULL;
    for (; size - i >= 8; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        // Per byte, 1 for a byte that is not 10xxxxxx, plus 1 for 1111xxxx;
        // the multiplication sums the eight bytes into the top one.
        const std::uint64_t starts = ((~w | (w << 1)) & highBits) >> 7;
        const std::uint64_t leadsOfFour = (w & (w << 1) & (w << 2) & (w << 3) & highBits) >> 7;
        units += std::size_t(((starts + leadsOfFour) * 0x0101010101010101ULL) >> 56);
    }
    for (; i < size; ++i)
        units += std::size_t(!isContinuation(p[i])) + std::size_t(p[i] >= 0xF0);
    return units;
}

#if defined(__SSE2__)
// Writes sixteen bytes as sixteen UTF-16 units, as if all were ASCII; returns
// the bytes, for a look at which were not.
__m128i widen16(const std::uint8_t* p, ushort* d)
{
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 8), _mm_unpackhi_epi8(bytes, zero));
    return bytes;
}
#endif

// Writes `count` ASCII bytes as UTF-16 units; returns the end of them.
ushort* widenAscii(const std::uint8_t* p, std::size_t count, ushort* d)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; count - i >= 16; i += 16)
        widen16(p + i, d + i);
#endif
    for (; i < count; ++i)
        d[i] = p[i];
    return d + count;
}

}

bool decodeUtf8(const char* data, std::size_t size, QString& out)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(data);
    const std::size_t ascii = asciiPrefix(p, size);
    if (ascii == size) {
        out = QString::fromLatin1(data, int(size));
        return true;
    }

    // The text is allocated at its final size, which the bytes tell if they
    // are valid; decoding writes no unit that this count did not include,
    // valid or not, so it stays inside the text.
    QString text(int(utf16Length(p + ascii, size - ascii) + ascii), Qt::Uninitialized);
    ushort* d = widenAscii(p, ascii, reinterpret_cast<ushort*>(text.data()));
    ushort* const textEnd = reinterpret_cast<ushort*>(text.data()) + text.size();

    const std::uint8_t* q = p + ascii;
    const std::uint8_t* const end = p + size;
    while (q < end) {
        const std::uint8_t b = *q;
        if (b < 0x80) {
#if defined(__SSE2__)
            // Sixteen bytes widened at once wherever the text has room for
            // them: units past the ASCII run are written over afterwards.
            if (end - q >= 16 && textEnd - d >= 16) {
                const int nonAscii = _mm_movemask_epi8(widen16(q, d));
                const int run = nonAscii == 0 ? 16 : int(qCountTrailingZeroBits(quint32(nonAscii)));
                q += run;
                d += run;
                continue;
            }
#endif
            *d++ = b;
            ++q;
        } else if (b < 0xC2) {
            return false; // a stray continuation byte, or an overlong 2-byte form
        } else if (b < 0xE0) {
            if (end - q < 2 || !isContinuation(q[1]))
                return false;
            *d++ = ushort(((b & 0x1F) << 6) | (q[1] & 0x3F));
            q += 2;
        } else if (b < 0xF0) {
            if (end - q < 3 || !isContinuation(q[1]) || !isContinuation(q[2]))
                return false;
            if (b == 0xE0 && q[1] < 0xA0)
                return false; // overlong
            if (b == 0xED && q[1] >= 0xA0)
                return false; // an encoded surrogate
            *d++ = ushort(((b & 0x0F) << 12) | ((q[1] & 0x3F) << 6) | (q[2] & 0x3F));
            q += 3;
        } else if (b < 0xF5) {
            if (end - q < 4 || !isContinuation(q[1]) || !isContinuation(q[2]) || !isContinuation(q[3]))
                return false;
            if (b == 0xF0 && q[1] < 0x90)
                return false; // overlong
            if (b == 0xF4 && q[1] >= 0x90)
                return false; // beyond U+10FFFF
            const std::uint32_t cp = (std::uint32_t(b & 0x07) << 18) | (std::uint32_t(q[1] & 0x3F) << 12)
                | (std::uint32_t(q[2] & 0x3F) << 6) | std::uint32_t(q[3] & 0x3F);
            *d++ = ushort(0xD800 + ((cp - 0x10000) >> 10));
            *d++ = ushort(0xDC00 + ((cp - 0x10000) & 0x3FF));
            q += 4;
        } else {
            return false;
        }
    }
    Q_ASSERT(d == textEnd);
    out = std::move(text);
    return true;
}

std::size_t utf8Length(const ushort* u, std::size_t n)
{
    std::size_t length = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    __m128i units;
    while (n - i >= 8 && eightAscii(u + i, units)) {
        i += 8;
        length += 8;
    }
#endif
    for (; i < n; ++i) {
        const ushort c = u[i];
        if (c < 0x80) {
            length += 1;
        } else if (c < 0x800) {
            length += 2;
        } else if (startsSurrogatePair(u, i, n)) {
            length += 4;
            ++i;
        } else {
            length += 3;
        }
    }
    return length;
}

char* encodeUtf8(const ushort* u, std::size_t n, char* out)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    __m128i units;
    while (n - i >= 8 && eightAscii(u + i, units)) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(units, units));
        out += 8;
        i += 8;
    }
#endif
    for (; i < n; ++i) {
        const ushort c = u[i];
        if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c < 0xE000) {
            if (startsSurrogatePair(u, i, n)) {
                const std::uint32_t cp
                    = 0x10000 + ((std::uint32_t(c) - 0xD800) << 10) + (std::uint32_t(u[i + 1]) - 0xDC00);
                *out++ = char(0xF0 | (cp >> 18));
                *out++ = char(0x80 | ((cp >> 12) & 0x3F));
                *out++ = char(0x80 | ((cp >> 6) & 0x3F));
                *out++ = char(0x80 | (cp & 0x3F));
                ++i;
            } else {
                // A lone surrogate has no UTF-8 form: write U+FFFD instead.
                *out++ = char(0xEF);
                *out++ = char(0xBF);
                *out++ = char(0xBD);
            }
        } else {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}
