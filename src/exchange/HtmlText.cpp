/*
 * Turns HTML into the text a browser would show and gathers its pictures' sources, and builds HTML
 * back from text and picture references. seen walks the markup once, left to right. It skips
 * comments and script or style content and passes characters, references and br or block tags to a
 * Layout, which decides where line breaks fall. It collects img sources through attributeValue and
 * decoded. escaped and picture go the other way, and nothing is shared between calls except the
 * static lookup tables.
 */
#include "exchange/HtmlText.h"

#include <QHash>

namespace HtmlText {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// Only these five ASCII characters count as space; a no-break space does not.
bool isSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')
        || c == QLatin1Char('\f');
}

// The elements a browser sets on lines of their own.
bool isBlock(const QString& name)
{
    // Names arrive lower-cased from seen, so they are matched exactly.
    static const QStringList blocks{QStringLiteral("address"), QStringLiteral("article"), QStringLiteral("aside"),
        QStringLiteral("blockquote"), QStringLiteral("dd"), QStringLiteral("div"), QStringLiteral("dl"),
        QStringLiteral("dt"), QStringLiteral("figcaption"), QStringLiteral("figure"), QStringLiteral("footer"),
        QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3"), QStringLiteral("h4"), QStringLiteral("h5"),
        QStringLiteral("h6"), QStringLiteral("header"), QStringLiteral("hr"), QStringLiteral("li"),
        QStringLiteral("main"), QStringLiteral("nav"), QStringLiteral("ol"), QStringLiteral("p"), QStringLiteral("pre"),
        QStringLiteral("section"), QStringLiteral("table"), QStringLiteral("tr"), QStringLiteral("ul")};
    return blocks.contains(name);
}

// The named references that editors write; any other name stays as written.
uint namedCharacter(QStringView name)
{
    static const QHash<QString, uint> names{{QStringLiteral("amp"), '&'}, {QStringLiteral("lt"), '<'},
        {QStringLiteral("gt"), '>'}, {QStringLiteral("quot"), '"'}, {QStringLiteral("apos"), '\''},
        // An editor writes a space the browser must not fold away as &nbsp;;
        // the person typed a space.
        {QStringLiteral("nbsp"), ' '}, {QStringLiteral("shy"), 0xAD}, {QStringLiteral("ndash"), 0x2013},
        {QStringLiteral("mdash"), 0x2014}, {QStringLiteral("hellip"), 0x2026}, {QStringLiteral("lsquo"), 0x2018},
        {QStringLiteral("rsquo"), 0x2019}, {QStringLiteral("ldquo"), 0x201C}, {QStringLiteral("rdquo"), 0x201D},
        {QStringLiteral("laquo"), 0xAB}, {QStringLiteral("raquo"), 0xBB}, {QStringLiteral("copy"), 0xA9},
        {QStringLiteral("reg"), 0xAE}, {QStringLiteral("trade"), 0x2122}, {QStringLiteral("euro"), 0x20AC},
        {QStringLiteral("deg"), 0xB0}, {QStringLiteral("middot"), 0xB7}, {QStringLiteral("times"), 0xD7},
        {QStringLiteral("divide"), 0xF7}};
    // No entry maps to 0, so 0 means an unknown name, and the caller then leaves the reference as
    // written.
    return names.value(name.toString(), 0);
}

// The character of the reference at `html[at]` ("&…;") appended to `out`;
// returns where the text goes on, or `at` when no reference stands there.
int appendReference(QStringView html, int at, QString& out)
{
    // Only the 12 characters from the "&" are searched, so a reference body can be at most 10
    // characters long. An index below 2 means there is no ";" or a bare "&;".
    const int semicolon = int(html.mid(at, 12).indexOf(QLatin1Char(';')));
    if (semicolon < 2)
        return at;
    // "&amp;" gives semicolon 4 and body "amp", and the scan resumes at at + 5.
    const QStringView body = html.mid(at + 1, semicolon - 1);
    uint code = 0;
    if (body.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        // "&#x41;" has body "#x41", so "41" is read in base 16 as 65 ("A"). "&#;" leaves nothing
        // to parse, so ok stays false and the text stays as written.
        const bool hex = body.size() > 1 && (body[1] == QLatin1Char('x') || body[1] == QLatin1Char('X'));
        code = body.mid(hex ? 2 : 1).toString().toUInt(&ok, hex ? 16 : 10);
        if (!ok)
            return at;
        // What no text may hold is shown as the replacement character.
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            code = 0xFFFD;
    } else {
        code = namedCharacter(body);
        if (code == 0)
            return at;
    }
    const char32_t character = code;
    // fromUcs4 writes a code point above 0xFFFF as a surrogate pair.
    out += QString::fromUcs4(&character, 1);
    return at + semicolon + 1;
}

// Used on attribute values; unknown or malformed references are copied through as they stand.
QString decoded(QStringView text)
{
    QString out;
    for (int i = 0; i < text.size();) {
        if (text[i] == QLatin1Char('&')) {
            const int next = appendReference(text, i, out);
            if (next != i) {
                i = next;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// The end (one past the ">") of the tag whose name starts at `from`, quoted
// attribute values skipped; -1 when the tag never ends. `lastClose` is where
// the last ">" of the text stands: past it no tag ends, which keeps a text
// full of "<" from being searched to its end once for each.
int tagEnd(QStringView html, int from, int lastClose)
{
    // Once from is at or before lastClose, a ">" lies ahead, so the fallback below never returns
    // 0.
    if (from > lastClose)
        return -1;
    QChar quote;
    for (int i = from; i < html.size(); ++i) {
        const QChar c = html[i];
        // A ">" inside a quoted value does not end the tag: in <img alt="a>b"> the tag ends after
        // the last ">".
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('>')) {
            return i + 1;
        }
    }
    // A quote never closed: the tag ends at the first ">", as it would
    // without the quote.
    return int(html.indexOf(QLatin1Char('>'), from)) + 1;
}

// The value of attribute `wanted` in the attribute text of a tag.
QString attributeValue(QStringView attributes, QLatin1String wanted)
{
    int i = 0;
    const int n = int(attributes.size());
    // Attributes are scanned in order and the first name that matches, in any case, wins. In `
    // src="a.png"/` the space is skipped, the name "src" is read, and the quoted value "a.png"
    // comes back decoded.
    while (i < n) {
        while (i < n && (isSpace(attributes[i]) || attributes[i] == QLatin1Char('/')))
            ++i;
        const int nameStart = i;
        while (
            i < n && !isSpace(attributes[i]) && attributes[i] != QLatin1Char('=') && attributes[i] != QLatin1Char('>'))
            ++i;
        const QStringView name = attributes.mid(nameStart, i - nameStart);
        while (i < n && isSpace(attributes[i]))
            ++i;
        QStringView value;
        if (i < n && attributes[i] == QLatin1Char('=')) {
            ++i;
            while (i < n && isSpace(attributes[i]))
                ++i;
            if (i < n && (attributes[i] == QLatin1Char('"') || attributes[i] == QLatin1Char('\''))) {
                const QChar quote = attributes[i++];
                const int valueStart = i;
                while (i < n && attributes[i] != quote)
                    ++i;
                value = attributes.mid(valueStart, i - valueStart);
                // Steps over the closing quote; for an unclosed quote this moves i past n and ends
                // the scan.
                ++i;
            } else {
                const int valueStart = i;
                while (i < n && !isSpace(attributes[i]) && attributes[i] != QLatin1Char('>'))
                    ++i;
                value = attributes.mid(valueStart, i - valueStart);
            }
        }
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return decoded(value);
        // An empty name means the scan stands on a character that cannot start a name, such as
        // ">"; stepping over it keeps the loop moving.
        if (name.isEmpty())
            ++i;
    }
    return QString();
}

// Text gathered as a browser lays it out: a block asks for a line break that
// comes only before more text, and never twice.
class Layout {
public:
    void text(QChar c)
    {
        settleBreak();
        m_out += c;
    }
    void text(const QString& s)
    {
        settleBreak();
        m_out += s;
    }
    // Unlike a block edge, each br adds its own newline, so "a<br><br>b" gives "a\n\nb".
    void lineBreak()
    {
        settleBreak();
        m_out += QLatin1Char('\n');
    }
    // Only a wish: "<p>a</p><p>b</p>" gives "a\nb", because the three edges after "a" settle into
    // one break when "b" arrives, and the edge before "a" adds nothing to empty text.
    void blockEdge() { m_breakWanted = true; }
    // Only trailing newlines are cut; a newline from a br at the very start stays.
    QString finished()
    {
        while (m_out.endsWith(QLatin1Char('\n')))
            m_out.chop(1);
        return m_out;
    }

private:
    void settleBreak()
    {
        if (m_breakWanted && !m_out.isEmpty() && !m_out.endsWith(QLatin1Char('\n')))
            m_out += QLatin1Char('\n');
        m_breakWanted = false;
    }

    QString m_out;
    bool m_breakWanted = false;
};

}

Seen seen(QStringView html)
{
    Seen result;
    Layout layout;
    const int n = int(html.size());
    // Passed to tagEnd so that no tag search runs past the last ">".
    const int lastClose = int(html.lastIndexOf(QLatin1Char('>')));
    int i = 0;
    while (i < n) {
        const QChar c = html[i];
        if (c == QLatin1Char('<') && html.mid(i, 4) == QLatin1String("<!--")) {
            const int close = int(html.mid(i + 4).indexOf(QLatin1String("-->")));
            // An unclosed comment hides everything after it.
            i = close < 0 ? n : i + 4 + close + 3;
            continue;
        }
        const bool closing = c == QLatin1Char('<') && i + 1 < n && html[i + 1] == QLatin1Char('/');
        const int nameStart = i + (closing ? 2 : 1);
        // A tag starts with "<" and then a letter, "/" and a letter, or "!". So "a < b" stays as
        // text, and "<!DOCTYPE html>" is read as a tag named "!doctype", which matches no case
        // below and is dropped.
        if (c == QLatin1Char('<') && nameStart < n
            && (isAsciiLetter(html[nameStart]) || (!closing && html[nameStart] == QLatin1Char('!')))) {
            const int end = tagEnd(html, nameStart, lastClose);
            // When no end is found, the "<" falls through and is shown as text.
            if (end > 0) {
                int nameEnd = nameStart;
                while (nameEnd < end - 1 && !isSpace(html[nameEnd]) && html[nameEnd] != QLatin1Char('/')
                    && html[nameEnd] != QLatin1Char('>'))
                    ++nameEnd;
                const QString name = html.mid(nameStart, nameEnd - nameStart).toString().toLower();
                i = end;
                // A closing "</br>" breaks the line as well, since closing is not checked here.
                // Both opening and closing block tags mark an edge, and any other tag, such as
                // span, is dropped without effect.
                if (name == QLatin1String("br")) {
                    layout.lineBreak();
                } else if (isBlock(name)) {
                    layout.blockEdge();
                } else if (!closing && name == QLatin1String("img")) {
                    // The attribute text runs from the end of the name to just before the ">", so
                    // in <img src="a.png"/> it is ` src="a.png"/`, and the trailing "/" is skipped
                    // by attributeValue.
                    const QString source = attributeValue(html.mid(nameEnd, end - 1 - nameEnd), QLatin1String("src"));
                    if (!source.isEmpty())
                        result.pictures.push_back(source);
                } else if (!closing && (name == QLatin1String("script") || name == QLatin1String("style"))) {
                    // Their content is code, not text.
                    const int close = int(html.mid(i).indexOf(QStringLiteral("</") + name, 0, Qt::CaseInsensitive));
                    // The search starts at the name after "</", so the closing tag's own ">" is
                    // found. If there is no close, the rest of the text is treated as code and
                    // dropped.
                    const int after = close < 0 ? -1 : tagEnd(html, i + close + 2, lastClose);
                    i = after > 0 ? after : n;
                }
                continue;
            }
        }
        // An unknown reference such as "&foo;" fails here, and its "&" is shown as a plain
        // character.
        if (c == QLatin1Char('&')) {
            QString character;
            const int next = appendReference(html, i, character);
            if (next != i) {
                layout.text(character);
                i = next;
                continue;
            }
        }
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // A line break in the source is a space on screen.
            layout.text(QLatin1Char(' '));
            // A CRLF pair gives one space, not two. Runs of spaces are not folded anywhere; each
            // character is kept.
            i += (c == QLatin1Char('\r') && i + 1 < n && html[i + 1] == QLatin1Char('\n')) ? 2 : 1;
            continue;
        }
        layout.text(c);
        ++i;
    }
    result.text = layout.finished();
    return result;
}

QString escaped(QStringView text)
{
    QString out;
    // The 16 extra characters leave room for a few entities or "<br>"s without a reallocation.
    out.reserve(int(text.size()) + 16);
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('&'))
            out += QLatin1String("&amp;");
        else if (c == QLatin1Char('<'))
            out += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            out += QLatin1String("&gt;");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("<br>");
        else if (c == QLatin1Char('\r')) {
            // A CRLF pair and a lone CR each become one "<br>", the same as a lone LF.
            out += QLatin1String("<br>");
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else
            out += c;
    }
    return out;
}

QString picture(QStringView reference)
{
    // toHtmlEscaped turns '"', '&', '<' and '>' into entities, so the reference stays within the
    // quoted src value.
    return QStringLiteral("<div><img src=\"%1\"></div>").arg(reference.toString().toHtmlEscaped());
}

}
