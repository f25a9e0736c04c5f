#include "tabs/WrapCount.h"

#include <QApplication>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QtTest>

#include <algorithm>

Q_DECLARE_METATYPE(WrapCount::Alphabet)

namespace {

// The lines QTextLayout gives, laid out as the style lays out a cell's text.
int layoutLines(const QString& text, const QFont& font, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

// Texts of words the font may join (fi, fl, ff), break inside (hyphens,
// slashes, paths), set close (kerned capitals) or end with a sign, with runs
// of spaces and several lines, from a fixed seed; with `others`, words of
// another alphabet among them, and without the words of Latin letters unless
// `latinLetters`.
QStringList sampleTexts(const QStringList& others = {}, bool latinLetters = true)
{
    QStringList words{QStringLiteral("office"), QStringLiteral("flashcards_images"), QStringLiteral("affinity"),
        QStringLiteral("AVATAR"), QStringLiteral("To"), QStringLiteral("Wave"), QStringLiteral("well-known"),
        QStringLiteral("and/or"), QStringLiteral("C:\\decks\\Quillory_images\\image12.jpeg"), QStringLiteral("(12345)"),
        QStringLiteral("one,"), QStringLiteral("2001:"), QStringLiteral("\"quoted\""), QStringLiteral("100%"),
        QStringLiteral("e.g."), QStringLiteral("x"), QString::fromUtf8("\u00bfC\u00f3mo"),
        QString::fromUtf8("espa\u00f1ol?"), QString::fromUtf8("stra\u00dfe"), QString::fromUtf8("\u00c6sop"),
        QString::fromUtf8("na\u00efve"), QStringLiteral("verylongwordwithoutanybreak")};
    if (!latinLetters) {
        words.erase(std::remove_if(words.begin(), words.end(),
                        [](const QString& word) {
                            return std::any_of(
                                word.begin(), word.end(), [](QChar c) { return c.unicode() < 0x100 && c.isLetter(); });
                        }),
            words.end());
    }
    for (int i = 0; i < 3; ++i)
        words += others;
    QStringList texts;
    quint32 seed = 7;
    const auto next = [&seed](int bound) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % quint32(bound));
    };
    for (int i = 0; i < 400; ++i) {
        QString text;
        const int count = 1 + next(14);
        for (int w = 0; w < count; ++w) {
            if (w > 0)
                text += next(9) == 0 ? QString(QChar::LineSeparator)
                                     : QStringLiteral(" ").repeated(1 + next(2) * next(3));
            text += words[next(words.size())];
        }
        if (next(10) == 0)
            text.prepend(QLatin1Char(' '));
        if (next(10) == 0)
            text.append(QStringLiteral("  "));
        texts.append(text);
    }
    return texts;
}

}

class WrapCountTest : public QObject {
    Q_OBJECT

private slots:
    void countsAsTheLayoutDoes_data();
    void countsAsTheLayoutDoes();
    void leavesToTheLayoutWhatItCannotKnow();
    void breaksInsideWordsGoByPairs();
};

void WrapCountTest::countsAsTheLayoutDoes_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<WrapCount::Alphabet>("alphabet");
    QTest::addColumn<QStringList>("others");
    const auto font = [](int pixels, bool italic = false, bool bold = false, const QString& family = QString()) {
        QFont font = QApplication::font();
        if (!family.isEmpty())
            font.setFamily(family);
        font.setPixelSize(pixels);
        font.setItalic(italic);
        font.setBold(bold);
        return font;
    };
    for (int pixels : {11, 14, 20, 33})
        QTest::newRow(qPrintable(QStringLiteral("%1 px").arg(pixels)))
            << font(pixels) << WrapCount::Alphabet::Latin1 << QStringList();
    // Glyphs whose ink reaches past their advance.
    QTest::newRow("italic") << font(14, true) << WrapCount::Alphabet::Latin1 << QStringList();
    QTest::newRow("bold") << font(17, false, true) << WrapCount::Alphabet::Latin1 << QStringList();
    // Other alphabets among Latin words: kerned capitals, signs at word
    // ends, hyphens.
    const QStringList cyrillic{QString::fromUtf8("\u041f\u0440\u0438\u0432\u0435\u0442,"),
        QString::fromUtf8("\u0434\u043e\u043c"), QString::fromUtf8("\u0413\u0410\u0417\u0415\u0422\u0410"),
        QString::fromUtf8("\u0416\u0451\u043b\u0442\u044b\u0439"), QString::fromUtf8("\u0447\u0442\u043e-\u0442\u043e"),
        QString::fromUtf8("\u00ab\u0440\u0435\u043a\u0430\u00bb")};
    QTest::newRow("Cyrillic 14 px") << font(14) << WrapCount::Alphabet::Cyrillic << cyrillic;
    // A font that kerns more pairs, a space before "A" among them.
    QTest::newRow("Latin, Liberation Sans")
        << font(14, false, false, QStringLiteral("Liberation Sans")) << WrapCount::Alphabet::Latin1 << QStringList();
    QTest::newRow("Cyrillic, Liberation Sans")
        << font(14, false, false, QStringLiteral("Liberation Sans")) << WrapCount::Alphabet::Cyrillic << cyrillic;
    QTest::newRow("Cyrillic italic") << font(20, true) << WrapCount::Alphabet::Cyrillic << cyrillic;
    const QStringList greek{QString::fromUtf8("\u03bb\u03cc\u03b3\u03bf\u03c2"),
        QString::fromUtf8("\u03b8\u03ac\u03bb\u03b1\u03c3\u03c3\u03b1;"),
        QString::fromUtf8("\u0391\u0398\u0397\u039d\u0391"), QString::fromUtf8("\u03b1\u03c1\u03c7\u03ae")};
    QTest::newRow("Greek 11 px") << font(11) << WrapCount::Alphabet::Greek << greek;
    QTest::newRow("Greek bold") << font(17, false, true) << WrapCount::Alphabet::Greek << greek;
    const QStringList extended{QString::fromUtf8("c\u0153ur"), QString::fromUtf8("\u0141\u00f3d\u017a"),
        QString::fromUtf8("Dvo\u0159\u00e1k."), QString::fromUtf8("\u0152UVRE"), QString::fromUtf8("\u015ei\u015fli")};
    QTest::newRow("Latin Extended 20 px") << font(20) << WrapCount::Alphabet::LatinExtended << extended;
}

// Every count given is the layout's, and most texts get one.
void WrapCountTest::countsAsTheLayoutDoes()
{
    QFETCH(QFont, font);
    QFETCH(WrapCount::Alphabet, alphabet);
    QFETCH(QStringList, others);
    WrapCount count(font, alphabet);
    // Greek and Cyrillic counts know Latin-1's digits and signs only.
    const bool latinLetters = alphabet == WrapCount::Alphabet::Latin1 || alphabet == WrapCount::Alphabet::LatinExtended;
    const QStringList texts = sampleTexts(others, latinLetters);
    int counted = 0;
    int cases = 0;
    for (const QString& text : texts) {
        for (int width = 4; width < 420; width += 9) {
            ++cases;
            const int lines = count.lines(text, width);
            if (lines == 0)
                continue;
            ++counted;
            if (lines != layoutLines(text, font, width))
                QFAIL(qPrintable(QStringLiteral("\"%1\" at %2 px: %3 lines instead of %4")
                                     .arg(text)
                                     .arg(width)
                                     .arg(lines)
                                     .arg(layoutLines(text, font, width))));
        }
    }
    QVERIFY2(counted > cases * 3 / 4, qPrintable(QStringLiteral("%1 of %2 counted").arg(counted).arg(cases)));
    // Lines that end within a pixel of the edge: each text's first line at
    // widths around its own, where a sum off by a 64th of a pixel would tell.
    int edges = 0;
    int edgesCounted = 0;
    for (const QString& text : texts) {
        QTextLayout layout(text.section(QChar::LineSeparator, 0, 0), font);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(1e6);
        const qreal natural = line.naturalTextWidth();
        layout.endLayout();
        for (int width = qFloor(natural) - 1; width <= qCeil(natural) + 1; ++width) {
            ++edges;
            const int lines = count.lines(text, width);
            if (lines == 0)
                continue;
            ++edgesCounted;
            QVERIFY2(lines == layoutLines(text, font, width),
                qPrintable(QStringLiteral("\"%1\" at %2 px: %3 lines instead of %4")
                               .arg(text)
                               .arg(width)
                               .arg(lines)
                               .arg(layoutLines(text, font, width))));
        }
    }
    QVERIFY2(edgesCounted > edges / 4, qPrintable(QStringLiteral("%1 of %2 counted").arg(edgesCounted).arg(edges)));
    // A text counts the same with its line breaks as typed.
    for (const QString& text : texts) {
        QString typed = text;
        typed.replace(QChar::LineSeparator, QLatin1Char('\n'));
        QCOMPARE(count.lines(typed, 150), count.lines(text, 150));
    }
}

void WrapCountTest::leavesToTheLayoutWhatItCannotKnow()
{
    QFont font = QApplication::font();
    font.setPixelSize(14);
    WrapCount count(font);
    const QString separator(QChar::LineSeparator);
    const QStringList texts{QString(), QStringLiteral("tab\tinside"), QString::fromUtf8("\u5b66\u4e60 words"),
        QString::fromUtf8("no\u00a0break"), QString::fromUtf8("soft\u00adhyphen"), QStringLiteral("12 345 (6)"),
        QStringLiteral("before") + separator + separator + QStringLiteral("after"),
        QStringLiteral("last line") + separator, separator + QStringLiteral("first line"), QStringLiteral("     "),
        QStringLiteral("word ").repeated(900)};
    for (const QString& text : texts)
        QVERIFY2(count.lines(text, 200) == 0, qPrintable(text.left(40)));
    // Spaces wider than the line end it by a rule of their own.
    QCOMPARE(count.lines(QStringLiteral("a") + QStringLiteral(" ").repeated(60) + QStringLiteral("b"), 100), 0);
    // Latin words among Cyrillic or Greek ones: the layout shapes each
    // script's run apart, and a space kerned before "A" in a Latin run is
    // not kerned at the run's start after Cyrillic.
    for (const WrapCount::Alphabet alphabet : {WrapCount::Alphabet::Cyrillic, WrapCount::Alphabet::Greek}) {
        WrapCount other(font, alphabet);
        QVERIFY(other.lines(QString::fromUtf8("\u0434\u043e\u043c  \u03bb\u03cc\u03b3\u03bf\u03c2"), 200) == 0);
        for (const QString& text : {QString::fromUtf8("\u0434\u043e\u043c  AVATAR"),
                 QString::fromUtf8("\u03bb\u03cc\u03b3\u03bf\u03c2  AVATAR")})
            QVERIFY2(other.lines(text, 85) == 0, qPrintable(text));
    }
}

// Texts of characters that break by pairs are counted without a boundary
// finder: inside their words, the finder the layout asks breaks a line where
// it breaks between the two characters alone, whatever is around them. So do
// stops, commas, colons and semicolons at a word's end.
void WrapCountTest::breaksInsideWordsGoByPairs()
{
    QString characters;
    for (int code = 0x21; code < 0x100; ++code) {
        if (WrapCount::breaksByPairs(QChar(code)))
            characters += QChar(code);
    }
    QVERIFY(characters.contains(QLatin1Char('?')) && characters.contains(QChar(0xe9)));
    QVERIFY(!characters.contains(QLatin1Char(',')) && !characters.contains(QLatin1Char('-')));
    // Within the text's first `length` characters.
    const auto agrees = [](const QString& word, int length = -1) {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line, word);
        for (int at = 1; at < (length < 0 ? word.size() : length); ++at) {
            finder.setPosition(at);
            if (finder.isAtBoundary() != WrapCount::breaksBetween(word[at - 1], word[at]))
                return false;
        }
        return true;
    };
    for (const QChar first : characters) {
        for (const QChar second : characters) {
            for (const QChar third : {QChar(QLatin1Char('a')), QChar(QLatin1Char('7')), QChar(QLatin1Char('?')),
                     QChar(QLatin1Char('(')), QChar(QLatin1Char('"'))}) {
                const QString word = QString(third) + first + second + third;
                QVERIFY2(agrees(word), qPrintable(word));
            }
        }
    }
    quint32 seed = 11;
    for (int i = 0; i < 20000; ++i) {
        QString word;
        for (int length = 0; length < 3 + i % 7; ++length) {
            seed = seed * 1664525u + 1013904223u;
            word += characters[int((seed >> 8) % quint32(characters.size()))];
        }
        QVERIFY2(agrees(word), qPrintable(word));
        const QChar sign = QStringLiteral(".,:;")[i % 4];
        QVERIFY(WrapCount::breaksByPairsAtWordEnd(sign) && !WrapCount::breaksByPairs(sign));
        QVERIFY2(agrees(word + sign), qPrintable(word + sign));
        const QString followed = word + sign + QStringLiteral(" 12.5");
        QVERIFY2(agrees(followed, word.size() + 1), qPrintable(followed));
    }
}

QTEST_MAIN(WrapCountTest)
#include "WrapCountTest.moc"
