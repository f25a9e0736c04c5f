#include "docx/BodyWriter.h"

namespace docx {

namespace {

// Appends UTF-8 `text` to `to`. Nearly all of a document's text is ASCII,
// which widens in place without a decoded copy on the way.
void appendUtf8(QString& to, Utf8 text)
{
    for (const char c : text) {
        if (uchar(c) >= 0x80) {
            to += QString::fromUtf8(text.data(), int(text.size()));
            return;
        }
    }
    to += QLatin1String(text.data(), int(text.size()));
}

}

void BodyWriter::appendText(Utf8 text)
{
    if (text.empty())
        return;
    const int start = body.text.size();
    appendUtf8(body.text, text);
    const int length = body.text.size() - start;
    if (!body.events.isEmpty()) {
        Event& last = body.events.last();
        if (last.kind == EventKind::Text && last.a + last.b == start) {
            last.b += length;
            return;
        }
    }
    record(EventKind::Text, start, length);
}

void BodyWriter::appendPicture(const QString& part)
{
    record(EventKind::Picture, body.pictures.size());
    body.pictures.append(PictureRef{part});
}

}
