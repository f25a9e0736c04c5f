/*
 * Writes a deck as JSON. writeJson lays out the array and one object per card, naming each field
 * by columnNames. putString encodes each field's UTF-16 text straight into space reserved in the
 * sink, as a JSON string.
 */
#include "exchange/JsonListing.h"
#include "exchange/TableColumns.h"

#include <cstring>

namespace Formats {

namespace {

const char hexDigits[] = "0123456789abcdef";

char* escapedUnit(char* out, unsigned unit)
{
    *out++ = '\\';
    *out++ = 'u';
    for (int shift = 12; shift >= 0; shift -= 4)
        *out++ = hexDigits[(unit >> shift) & 0xF];
    return out;
}

// Writes the text as a JSON string. A deck can hold a million cards, so this
// encodes straight into the output buffer: ASCII as it is, the other
// characters as UTF-8, and a lone surrogate, which has no UTF-8 form, as its
// \u escape so that nothing is lost.
void putString(QStringView text, ByteSink& out)
{
    const auto* u = reinterpret_cast<const ushort*>(text.utf16());
    const std::size_t n = std::size_t(text.size());
    char* p = out.reserve(6 * n + 2);
    *p++ = '"';
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned c = u[i];
        if (c >= 0x20 && c < 0x80) {
            if (c == '"' || c == '\\')
                *p++ = '\\';
            *p++ = char(c);
        } else if (c < 0x20) {
            switch (c) {
            case '\n':
                *p++ = '\\';
                *p++ = 'n';
                break;
            case '\t':
                *p++ = '\\';
                *p++ = 't';
                break;
            case '\r':
                *p++ = '\\';
                *p++ = 'r';
                break;
            default: p = escapedUnit(p, c);
            }
        } else if (c < 0x800) {
            *p++ = char(0xC0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && u[i + 1] >= 0xDC00 && u[i + 1] < 0xE000) {
            // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which is
            // written as four bytes.
            const unsigned cp = 0x10000 + ((c - 0xD800) << 10) + (u[++i] - 0xDC00);
            *p++ = char(0xF0 | (cp >> 18));
            *p++ = char(0x80 | ((cp >> 12) & 0x3F));
            *p++ = char(0x80 | ((cp >> 6) & 0x3F));
            *p++ = char(0x80 | (cp & 0x3F));
        } else if (c >= 0xD800 && c < 0xE000) {
            // This is a high surrogate with no low one after it, or a low surrogate on its own.
            p = escapedUnit(p, c);
        } else {
            *p++ = char(0xE0 | (c >> 12));
            *p++ = char(0x80 | ((c >> 6) & 0x3F));
            *p++ = char(0x80 | (c & 0x3F));
        }
    }
    *p++ = '"';
    out.commit(p);
}

}

void writeJson(const Deck& deck, ByteSink& out)
{
    out.put('[');
    for (std::size_t i = 0; i < deck.size(); ++i) {
        // Each object starts its own line, and the comma ends the previous one, so the output has
        // one card per line.
        out.put(i == 0 ? "\n{" : ",\n{");
        for (std::size_t field = 0; field < columnNames.size(); ++field) {
            if (field > 0)
                out.put(',');
            out.put('"');
            out.put(columnNames[field]);
            out.put("\":");
            // The card is indexed by column position, so its values line up with the names in
            // columnNames.
            putString(deck[i][field], out);
        }
        out.put('}');
    }
    // An empty deck gives []\n, because the line break before ] only follows a last object.
    out.put(deck.empty() ? "]\n" : "\n]\n");
}

}
