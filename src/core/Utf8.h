#pragma once

// UTF-8 conversion with the strictness a file format needs: the
// reader refuses anything that is not valid UTF-8 (RFC 3629: no overlong
// forms, no encoded surrogates, nothing above U+10FFFF), which QString's own
// decoder would silently replace.

#include <QString>

#include <cstddef>

namespace Utf8 {

// Decodes `size` bytes into `out`. Returns false, leaving `out` unspecified,
// when the bytes are not valid UTF-8. ASCII texts take a vectorised path.
bool decodeUtf8(const char* data, std::size_t size, QString& out);

// The number of UTF-8 bytes encodeUtf8 writes for these UTF-16 units. A lone
// surrogate counts as U+FFFD, which is what the writer puts in its place.
std::size_t utf8Length(const ushort* units, std::size_t count);

// Writes the UTF-8 form of the units to `out`, which must have room for
// 3 * count bytes; returns the end of what was written.
char* encodeUtf8(const ushort* units, std::size_t count, char* out);

}
