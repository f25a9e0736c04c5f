/*
 * Turns a document's body events into one HTML page, handed to a consumer in pieces. writeHtml
 * goes through the events in order: structure becomes fixed tags, text is escaped, and pictures
 * become data URLs. HtmlWriter gathers the output in a buffer and passes it on once it holds
 * flushChars characters. A final flush hands over the rest. Pictures are read from the package
 * chunk by chunk and encoded as they come, so no picture's bytes are held whole.
 */
#include "docx/DocxHtml.h"

#include "docx/DocxDocument.h"
#include "docx/DocxPackage.h"

namespace docx {

namespace {

// Counted in characters. Every piece but the last is at least this long, and it may be longer by
// the last addition, such as a picture chunk's base64.
constexpr int flushChars = 64 * 1024;

// The image type named in a data URL, from the part's extension. The name is
// not used as it stands: it comes from the document.
QLatin1String imageType(const QString& part)
{
    static const struct {
        const char* extension;
        const char* type;
    } types[] = {
        {"jpg", "jpeg"},
        {"jpeg", "jpeg"},
        {"jpe", "jpeg"},
        {"png", "png"},
        {"gif", "gif"},
        {"bmp", "bmp"},
        {"webp", "webp"},
        {"tif", "tiff"},
        {"tiff", "tiff"},
        {"emf", "x-emf"},
        {"wmf", "x-wmf"},
        {"svg", "svg+xml"},
    };
    // With no dot, lastIndexOf gives -1 and the whole name is compared. "photo.PNG" gives "PNG",
    // which matches "png" whatever its case.
    const QString extension = part.mid(part.lastIndexOf(QLatin1Char('.')) + 1);
    for (const auto& known : types) {
        if (extension.compare(QLatin1String(known.extension), Qt::CaseInsensitive) == 0)
            return QLatin1String(known.type);
    }
    // An unknown extension still makes a data URL, typed as plain bytes.
    return QLatin1String("octet-stream");
}

class HtmlWriter {
public:
    explicit HtmlWriter(const std::function<void(const QString&)>& consume)
        : m_consume(consume)
    {
    }

    void add(QLatin1String markup)
    {
        m_buffer += markup;
        flushIfFull();
    }

    // Appends the text in stretches between the characters it escapes.
    void addText(QStringView text)
    {
        const QChar* stretch = text.begin();
        // For "a<b", "a" is appended, then "&lt;", and "b" goes in after the loop.
        for (const QChar* c = text.begin(); c != text.end(); ++c) {
            const char* escaped;
            switch (c->unicode()) {
            case '&': escaped = "&amp;"; break;
            case '<': escaped = "&lt;"; break;
            case '>': escaped = "&gt;"; break;
            case '"': escaped = "&quot;"; break;
            case '\n': escaped = "<br>"; break;
            default: continue;
            }
            m_buffer.append(stretch, int(c - stretch));
            m_buffer += QLatin1String(escaped);
            stretch = c + 1;
        }
        m_buffer.append(stretch, int(text.end() - stretch));
        flushIfFull();
    }

    void addPicture(Package& package, const QString& part, PictureBytes bytes)
    {
        m_buffer += QLatin1String("<img src=\"data:image/");
        m_buffer += imageType(part);
        m_buffer += QLatin1String(";base64,");
        // A picture left out, or missing from the package, keeps its img with an empty data URL.
        if (bytes == PictureBytes::Included && !part.isEmpty()) {
            // Encoded in whole groups of three bytes, so the pieces join up.
            QByteArray carry;
            package.readPart(part, [this, &carry](const QByteArray& chunk) {
                carry += chunk;
                // Chunks of 10 and then 5 bytes: the first encodes 9 and keeps 1, the second
                // encodes 6 and keeps 0. Whole groups of three have no padding, so the pieces join
                // into the encoding of the whole.
                const int whole = carry.size() - carry.size() % 3;
                m_buffer += QLatin1String(carry.left(whole).toBase64());
                carry.remove(0, whole);
                flushIfFull();
            });
            // The last 0 to 2 bytes are encoded here, with padding.
            m_buffer += QLatin1String(carry.toBase64());
        }
        m_buffer += QLatin1String("\">");
        flushIfFull();
    }

    void flush()
    {
        // The consumer is never given an empty piece.
        if (!m_buffer.isEmpty())
            m_consume(m_buffer);
        // Keeps the buffer's memory for the next piece (clear() would give
        // it back, and every piece would grow a fresh one).
        m_buffer.resize(0);
    }

private:
    void flushIfFull()
    {
        if (m_buffer.size() >= flushChars)
            flush();
    }

    // A reference: the function passed to writeHtml outlives the writer, since both live within
    // that one call.
    const std::function<void(const QString&)>& m_consume;
    QString m_buffer;
};

}

void writeHtml(Document& document, const std::function<void(const QString&)>& consume, PictureBytes bytes)
{
    // This may walk the main part here, and throws DocxError as the walk does.
    const Body& body = document.body();
    HtmlWriter html(consume);
    html.add(QLatin1String("<!DOCTYPE html>\n<html><body>\n"));
    for (const Event& event : body.events) {
        switch (event.kind) {
        case EventKind::TableStart: html.add(QLatin1String("<table>\n")); break;
        case EventKind::TableEnd: html.add(QLatin1String("</table>\n")); break;
        case EventKind::RowStart: html.add(QLatin1String("<tr>")); break;
        case EventKind::RowEnd: html.add(QLatin1String("</tr>\n")); break;
        case EventKind::CellStart: html.add(QLatin1String("<td>")); break;
        case EventKind::CellEnd: html.add(QLatin1String("</td>")); break;
        case EventKind::ParagraphStart: html.add(QLatin1String("<p>")); break;
        case EventKind::ParagraphEnd: html.add(QLatin1String("</p>\n")); break;
        case EventKind::Text: html.addText(QStringView(body.text).mid(event.a, event.b)); break;
        case EventKind::Picture: html.addPicture(document.package(), body.pictures.at(event.a).part, bytes); break;
        }
    }
    html.add(QLatin1String("</body></html>\n"));
    // Hands over whatever stayed below flushChars.
    html.flush();
}

}
