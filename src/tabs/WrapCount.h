#pragma once

#include <QFont>
#include <QRawFont>
#include <QString>

#include <vector>

// Counts the lines that word wrap makes of a text of Latin-1 characters, and
// of one more alphabet, in one font, as QTextLayout would break it, without
// shaping the text: the advance each character has before each other one is
// learnt from a few laid-out samples, and the line breaking is followed over
// those advances. Characters the font draws as one glyph (fi, fl, ffi) are
// learnt as one. Where the count could come out otherwise than the layout's,
// it says so, and the caller lays the text out.
class WrapCount {
public:
    // The characters a count knows besides Latin-1: those of one of these
    // blocks that the font itself draws (Latin Extended-A, modern Greek,
    // the Cyrillic of Russian and its neighbours).
    enum class Alphabet { Latin1, LatinExtended, Greek, Cyrillic };
    static constexpr int alphabets = 4;
    // The alphabet of a text's first character beyond Latin-1, Latin1 for a
    // text of Latin-1 only; false when that character is of none of them,
    // or when the alphabet's count does not know the text's Latin letters.
    static bool alphabetOf(const QString& text, Alphabet& alphabet);

    // Whether `font` draws the character itself, as a glyph of its own that
    // stands alone: a fallback font's would bring its own line height, and a
    // combining mark changes the glyph before it.
    static bool ownGlyph(const QRawFont& font, QChar character);

    explicit WrapCount(const QFont& font, Alphabet alphabet = Alphabet::Latin1);

    // Whether the character ends a line: a line break, as the text has it or
    // as its display text does.
    static bool endsLine(QChar character)
    {
        return character == QChar::LineSeparator || character == QLatin1Char('\n');
    }

    // The lines of `text` wrapped at `lineWidth` pixels; 0 when the count
    // is not certain: a character this counter does not know, an empty line,
    // or a word whose ink reaches past its last advance ending within a
    // pixel of the line's end.
    int lines(const QString& text, int lineWidth);

    // Whether the boundary finder breaks a line inside a run of such
    // characters wherever it breaks between two of them alone: letters and
    // digits of ASCII and Latin-1, brackets, quotes and the ends of questions
    // and exclamations (not the stops, commas and colons inside numbers).
    static bool breaksByPairs(QChar character);
    // Stops, commas, colons and semicolons break by pairs too where they end
    // a word: before a space, a line's end or the text's end.
    static bool breaksByPairsAtWordEnd(QChar character);
    // Whether the boundary finder breaks a line between the two.
    static bool breaksBetween(QChar first, QChar second);

private:
    // Glyphs: a character, or two the font joins; the end of a line follows
    // the last glyph of a line.
    struct Glyph {
        int symbol;
        int start;
    };

    void learn();
    int indexOf(QChar character) const;
    // The glyph a symbol and the character after it make, or -1.
    int joined(int symbol, int character) const;
    void sample(int character);
    bool sampleBeside(int character);
    // Leaves every pair with the character to the layout.
    void forget(int character);
    void join(int symbol, int character);
    // Lays the symbols out and learns the advances of their pairs and the
    // last one's before the line's end; false, with nothing learnt, where
    // they are not one glyph each.
    bool measure(const std::vector<int>& symbols);
    int glyphCount(const QString& text) const;
    void learnAdvance(int symbol, int next, int advance);
    int& advance(int symbol, int next) { return m_advances[size_t(symbol * (m_end + 1) + next)]; }
    bool glyphs(const QString& text);

    QFont m_font;
    Alphabet m_alphabet;
    bool m_learnt = false;
    // Character code to symbol, -1 for a character left to the layout.
    std::vector<int> m_index;
    // Each symbol's characters, and how far its ink may reach past its
    // advance, in 64ths of a pixel.
    std::vector<QString> m_texts;
    std::vector<int> m_bearings;
    // Each character's kind: a letter of a script (not a sign of every
    // script), and breaking by pairs (the space counts: the layout breaks at
    // spaces by a rule of its own), anywhere or at a word's end.
    enum Kind { Letter = 1, ByPairs = 2, ByPairsAtWordEnd = 4 };
    std::vector<int> m_kinds;
    int m_characters = 0;
    int m_end = 0;
    std::vector<char> m_sampled;
    int m_searches = 0;
    // The space's symbol (-1 when the font has none).
    int m_space = -1;
    // For each symbol and character, the symbol they make together, or -1.
    std::vector<int> m_joined;
    // In 64ths of a pixel, the advance of each symbol before each other one,
    // and before the end of a line (index m_end).
    std::vector<int> m_advances;
    // Kept from text to text.
    std::vector<int> m_symbols;
    std::vector<Glyph> m_glyphs;
    std::vector<unsigned char> m_breaks;
    std::vector<unsigned char> m_attributes;
};
