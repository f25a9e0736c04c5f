#include "tabs/WrapCount.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <array>
#include <climits>

namespace {

constexpr int unsetAdvance = INT_MAX;
constexpr int unknownAdvance = INT_MIN;
// A break is taken as certain only this far, in 64ths of a pixel, from the
// line's end.
constexpr int margin = 64;
// The layout shapes a run of one script in pieces of at most this many
// characters, and a piece's last character has no next one.
constexpr int longestRun = 4096;
// Pairs of characters a font joins into one glyph: a handful in the fonts
// that join any.
constexpr int mostJoined = 16;
// Characters whose pairs are searched for joined glyphs, as many as a font
// with a few ligatures needs.
constexpr int mostSearches = 12;

int fixed(qreal pixels)
{
    return qRound(pixels * 64);
}

// Each alphabet's characters beyond Latin-1, by code, and whether it keeps
// Latin-1's letters. Greek and Cyrillic keep only its digits and signs: the
// layout shapes each script's run apart, and a font may kern a sign beside
// a Latin letter (a space before "A") where it does not at the start of a
// Latin run after Cyrillic, which the samples, laid out among Latin
// letters, would not show.
struct Block {
    WrapCount::Alphabet alphabet;
    int first;
    int last;
    bool latinLetters;
};
constexpr std::array<Block, WrapCount::alphabets> blocks{{
    {WrapCount::Alphabet::Latin1, 0, -1, true},
    {WrapCount::Alphabet::LatinExtended, 0x100, 0x17f, true},
    {WrapCount::Alphabet::Greek, 0x386, 0x3ce, false},
    {WrapCount::Alphabet::Cyrillic, 0x400, 0x45f, false},
}};

const Block* blockOf(int code)
{
    for (const Block& block : blocks) {
        if (code >= block.first && code <= block.last)
            return &block;
    }
    return nullptr;
}

}

WrapCount::WrapCount(const QFont& font, Alphabet alphabet)
    : m_font(font)
    , m_alphabet(alphabet)
{
}

bool WrapCount::ownGlyph(const QRawFont& font, QChar character)
{
    return character.isPrint() && !character.isMark() && font.isValid() && font.supportsCharacter(character);
}

bool WrapCount::alphabetOf(const QString& text, Alphabet& alphabet)
{
    alphabet = Alphabet::Latin1;
    for (const QChar character : text) {
        if (character.unicode() < 0x100)
            continue;
        const Block* block = blockOf(character.unicode());
        if (!block)
            return false;
        alphabet = block->alphabet;
        // Asked before a count is made for it: one that could not count
        // the text would be learnt for nothing.
        return block->latinLetters
            || std::none_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100 && c.isLetter(); });
    }
    return true;
}

// The font's own metrics decide which characters are counted; their
// advances are learnt as texts need them. Beyond Latin-1 only the font's
// own glyphs count.
void WrapCount::learn()
{
    m_learnt = true;
    const QFontMetricsF metrics(m_font);
    const QRawFont own = QRawFont::fromFont(m_font);
    const Block& extra = blocks[size_t(m_alphabet)];
    m_index.assign(size_t(std::max(0x100, extra.last + 1)), -1);
    const auto add = [&](int code) {
        const QChar character(code);
        m_index[size_t(code)] = int(m_texts.size());
        m_texts.emplace_back(character);
        const QChar::Script script = character.script();
        const bool letter
            = script == QChar::Script_Latin || script == QChar::Script_Greek || script == QChar::Script_Cyrillic;
        m_kinds.push_back((letter ? Letter : 0) | (code == ' ' || WrapCount::breaksByPairs(character) ? ByPairs : 0)
            | (WrapCount::breaksByPairsAtWordEnd(character) ? ByPairsAtWordEnd : 0));
        // Only ink past the advance widens a line.
        m_bearings.push_back(qCeil(std::max(0.0, -metrics.rightBearing(character)) * 64));
    };
    for (int code = 0x20; code < 0x100; ++code) {
        // Other spaces and the soft hyphen break lines by rules of their own.
        const bool plain = code < 0x7f || (code > 0xa0 && code != 0xad);
        if (plain && (extra.latinLetters || !QChar(code).isLetter()) && metrics.inFont(QChar(code)))
            add(code);
    }
    for (int code = extra.first; code <= extra.last; ++code) {
        if (ownGlyph(own, QChar(code)))
            add(code);
    }
    m_characters = int(m_texts.size());
    m_end = m_characters + mostJoined;
    m_sampled.assign(size_t(m_characters), 0);
    m_space = m_index[' '];
    m_joined.assign(size_t(m_end * m_characters), -1);
    m_advances.assign(size_t(m_end * (m_end + 1)), unsetAdvance);
}

bool WrapCount::breaksByPairs(QChar character)
{
    const ushort code = character.unicode();
    return (character.isLetterOrNumber() && code < 0x80)
        || (code >= 0xc0 && code <= 0xff && code != 0xd7 && code != 0xf7)
        || QStringLiteral("()?!\"'\u00bf\u00a1").contains(character);
}

bool WrapCount::breaksByPairsAtWordEnd(QChar character)
{
    return QStringLiteral(".,:;").contains(character);
}

bool WrapCount::breaksBetween(QChar first, QChar second)
{
    // Asked of the boundary finder once per process, for every pair of
    // Latin-1 characters that break by pairs, the second also at a word's
    // end.
    static const std::vector<bool> breaks = [] {
        std::vector<bool> table(256 * 256, false);
        for (int one = 0; one < 256; ++one) {
            for (int two = 0; two < 256; ++two) {
                if (!breaksByPairs(QChar(one)) || !(breaksByPairs(QChar(two)) || breaksByPairsAtWordEnd(QChar(two))))
                    continue;
                QTextBoundaryFinder finder(QTextBoundaryFinder::Line, QString(QChar(one)) + QChar(two));
                finder.setPosition(1);
                table[size_t(one * 256 + two)] = finder.isAtBoundary();
            }
        }
        return table;
    }();
    return breaks[size_t(first.unicode() * 256 + second.unicode())];
}

int WrapCount::indexOf(QChar character) const
{
    return character.unicode() < m_index.size() ? m_index[character.unicode()] : -1;
}

int WrapCount::joined(int symbol, int character) const
{
    return m_joined[size_t(symbol * m_characters + character)];
}

// A character is laid out between every known one: the sample gives the
// advance of each pair it is in once, and the other character's sample gives
// it again after another character; a pair whose measures disagree is left
// to the layout. Pairs the font joins into one glyph are found, sampled on
// their own and left out of the characters' samples.
void WrapCount::sample(int character)
{
    m_sampled[size_t(character)] = 1;
    if (sampleBeside(character))
        return;
    // A font that changes its glyphs by context everywhere would have every
    // pair tried for every character: after a few such characters the rest
    // are left to the layout, which keeps each slice of a fit short.
    if (++m_searches > mostSearches) {
        forget(character);
        return;
    }
    for (int other = 0; other < m_characters; ++other) {
        if (glyphCount(m_texts[size_t(character)] + m_texts[size_t(other)]) == 1)
            join(character, other);
        if (glyphCount(m_texts[size_t(other)] + m_texts[size_t(character)]) == 1)
            join(other, character);
    }
    if (!sampleBeside(character))
        forget(character);
}

void WrapCount::forget(int character)
{
    for (int other = 0; other <= m_end; ++other) {
        advance(character, other) = unknownAdvance;
        if (other < m_end)
            advance(other, character) = unknownAdvance;
    }
}

bool WrapCount::sampleBeside(int character)
{
    std::vector<int> symbols{character};
    for (int other = 0; other < m_characters; ++other) {
        if (joined(character, other) < 0 && joined(other, character) < 0)
            symbols.insert(symbols.end(), {other, character});
    }
    return measure(symbols);
}

// A joined glyph is laid out beside each character twice, once on either
// side. A character that joins on makes a longer glyph (ff, then ffi); one
// that changes the glyphs otherwise leaves the pair to the layout.
void WrapCount::join(int symbol, int character)
{
    if (joined(symbol, character) >= 0 || int(m_texts.size()) == m_end)
        return;
    const int longer = int(m_texts.size());
    m_texts.push_back(m_texts[size_t(symbol)] + m_texts[size_t(character)]);
    // The joined glyph's ink is not known alone: the font's widest reach.
    m_bearings.push_back(fixed(-std::min(QFontMetricsF(m_font).minRightBearing(), 0.0)) + 1);
    m_joined[size_t(symbol * m_characters + character)] = longer;
    for (int other = 0; other < m_characters; ++other) {
        if (measure({longer, other, longer}) && measure({other, longer, other}))
            continue;
        advance(longer, other) = unknownAdvance;
        advance(other, longer) = unknownAdvance;
        if (glyphCount(m_texts[size_t(longer)] + m_texts[size_t(other)]) == 1)
            join(longer, other);
    }
}

bool WrapCount::measure(const std::vector<int>& symbols)
{
    QString sample;
    for (int symbol : symbols)
        sample += m_texts[size_t(symbol)];
    QTextLayout layout(sample, m_font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1 || runs.front().positions().size() != int(symbols.size()))
        return false;
    const QVector<QPointF> positions = runs.front().positions();
    const int last = int(symbols.size()) - 1;
    for (int k = 0; k < last; ++k)
        learnAdvance(symbols[size_t(k)], symbols[size_t(k + 1)], fixed(positions[k + 1].x()) - fixed(positions[k].x()));
    learnAdvance(
        symbols[size_t(last)], m_end, fixed(positions[0].x() + line.horizontalAdvance()) - fixed(positions[last].x()));
    return true;
}

int WrapCount::glyphCount(const QString& text) const
{
    QTextLayout layout(text, m_font);
    layout.beginLayout();
    layout.createLine().setLineWidth(1e6);
    layout.endLayout();
    int count = 0;
    for (const QGlyphRun& run : layout.glyphRuns())
        count += run.positions().size();
    return count;
}

void WrapCount::learnAdvance(int symbol, int next, int advance)
{
    int& known = this->advance(symbol, next);
    if (known == unsetAdvance)
        known = advance;
    else if (known != advance)
        known = unknownAdvance;
}

int WrapCount::lines(const QString& text, int lineWidth)
{
    const int length = int(text.size());
    if (length == 0 || length >= longestRun)
        return 0;
    if (!m_learnt)
        learn();

    // Every character is sampled before any advance is read, so that each
    // pair has been measured twice. A text without a letter is shaped as one
    // of no script, which the samples do not show. A line end is symbol -1.
    const QChar* characters = text.constData();
    m_symbols.resize(size_t(length));
    bool letters = false;
    bool byPairs = true;
    for (int i = 0; i < length; ++i) {
        if (endsLine(characters[i])) {
            m_symbols[size_t(i)] = -1;
            continue;
        }
        const int symbol = indexOf(characters[i]);
        if (symbol < 0)
            return 0;
        if (!m_sampled[size_t(symbol)])
            sample(symbol);
        m_symbols[size_t(i)] = symbol;
        const int kind = m_kinds[size_t(symbol)];
        letters = letters || (kind & Letter);
        byPairs = byPairs
            && ((kind & ByPairs)
                || ((kind & ByPairsAtWordEnd)
                    && (i + 1 == length || characters[i + 1] == QLatin1Char(' ') || endsLine(characters[i + 1]))));
    }
    if (!letters)
        return 0;

    // Where a line may break inside a word, as the boundary finder the layout
    // asks would say (at spaces the layout breaks by a rule of its own).
    m_breaks.assign(size_t(length) + 1, 0);
    if (byPairs) {
        for (int i = 1; i < length; ++i) {
            const int before = m_symbols[size_t(i) - 1];
            const int after = m_symbols[size_t(i)];
            m_breaks[size_t(i)] = before >= 0 && after >= 0 && before != m_space && after != m_space
                && breaksBetween(characters[i - 1], characters[i]);
        }
    } else {
        m_attributes.resize(size_t(length) + 1);
        QTextBoundaryFinder finder(
            QTextBoundaryFinder::Line, characters, length, m_attributes.data(), int(m_attributes.size()));
        for (int at = finder.toNextBoundary(); at > 0 && at < length; at = finder.toNextBoundary())
            m_breaks[size_t(at)] = 1;
    }

    // The glyphs, a line end as symbol -1, and -1 at the end.
    m_glyphs.clear();
    for (int i = 0; i < length;) {
        int symbol = m_symbols[size_t(i)];
        int next = i + 1;
        // The longest run of characters the font joins, as the shaper takes
        // it: from the left, each next character that joins on.
        for (; symbol >= 0 && next < length && m_symbols[size_t(next)] >= 0; ++next) {
            const int longer = joined(symbol, m_symbols[size_t(next)]);
            if (longer < 0)
                break;
            if (m_breaks[size_t(next)])
                return 0;
            symbol = longer;
        }
        m_glyphs.push_back(Glyph{symbol, i});
        i = next;
    }
    m_glyphs.push_back(Glyph{-1, length});

    // As QTextLine breaks a line: a word (up to a space or a break
    // opportunity) stays on the line if the line, the spaces before the word
    // and the word fit; else it starts the next line. Near the line's end the
    // ink of the word's last glyph past its advance counts too.
    const qint64 width = qint64(lineWidth) * 64;
    const size_t last = m_glyphs.size() - 1;
    size_t k = 0;
    const auto lineEnd = [this](size_t at) { return m_glyphs[at].symbol < 0; };
    const auto space = [&](size_t at) { return m_glyphs[at].symbol == m_space; };
    const auto endsWord = [&](size_t at) { return lineEnd(at) || space(at) || m_breaks[size_t(m_glyphs[at].start)]; };
    const auto add = [&](qint64& sum) {
        const Glyph& next = m_glyphs[k + 1];
        const int advance = this->advance(m_glyphs[k].symbol, next.symbol < 0 ? m_end : next.symbol);
        sum += advance;
        ++k;
        return advance != unknownAdvance && advance != unsetAdvance;
    };
    int lines = 1;
    qint64 used = 0;
    qint64 spaces = 0;
    bool content = false;
    while (k < last) {
        if (lineEnd(k)) {
            if (!content)
                return 0;
            ++lines;
            used = spaces = 0;
            content = false;
            ++k;
        } else if (space(k)) {
            while (space(k)) {
                if (!add(spaces))
                    return 0;
            }
            // Spaces wider than the line end it by a rule of their own.
            if (spaces + margin > width)
                return 0;
        } else {
            qint64 word = 0;
            do {
                if (!add(word))
                    return 0;
            } while (!endsWord(k));
            const qint64 wide = used + spaces + word;
            // The advances are the layout's own, so the sum is exact; a
            // glyph's ink past its advance is known only to within a pixel.
            const int ink = m_bearings[size_t(m_glyphs[k - 1].symbol)];
            const int slack = ink > 0 ? margin : 0;
            if (!content || wide + ink + slack <= width) {
                used = wide;
            } else if (wide > width + slack) {
                ++lines;
                used = word;
            } else {
                return 0;
            }
            spaces = 0;
            content = true;
        }
    }
    return content ? lines : 0;
}
