// The object-stream codec against CPython's own pickle (the python3 CMake found,
// standard library only): what we write loads there to the same object and,
// for decks of distinct texts and for settings, is byte for byte what
// pickle.dumps(obj, protocol=4) writes; what CPython writes with protocols
// 2 to 4 reads back to the same value; malformed streams are refused with a
// reason and without a crash, and what CPython accepts beyond the usual
// shapes is accepted too.

#include "objectstream/ObjectStream.h"
#include "objectstream/DeckFastPath.h"
#include "objectstream/ValueTree.h"
#include "support/Python.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>

// Deck and SettingsMap become meta-types so they can be QTest data columns.
Q_DECLARE_METATYPE(Deck)
Q_DECLARE_METATYPE(SettingsMap)

namespace {

// Found once at start-up; initTestCase fails the run when it is not an executable, because every
// CPython comparison depends on it.
const QString python = pythonPath();

// A Python literal of a text: printable ASCII as it is, the rest escaped by
// code point, so the literal means the same whatever the locale.
QString pyText(const QString& text)
{
    QString out = QStringLiteral("\"");
    // toUcs4 joins surrogate pairs, so an emoji gives one escape of its whole code point rather
    // than two halves.
    for (uint cp : text.toUcs4()) {
        // The quote and the backslash are escaped as well, so neither can end the literal or begin
        // an escape; "é" becomes \U000000e9, the eight hex digits that Python's \U escape
        // requires.
        if (cp >= 0x20 && cp < 0x7F && cp != '"' && cp != '\\')
            out += QChar(cp);
        else
            out += QStringLiteral("\\U%1").arg(cp, 8, 16, QLatin1Char('0'));
    }
    return out + QLatin1Char('"');
}

// A Python list of five-text lists. Cards are joined by a comma and a line break, which Python
// allows inside brackets.
QString pyDeck(const Deck& deck)
{
    QStringList cards;
    for (const Card& card : deck) {
        QStringList fields;
        for (const QString& field : card)
            fields << pyText(field);
        cards << QLatin1Char('[') + fields.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return QLatin1Char('[') + cards.join(QStringLiteral(",\n")) + QLatin1Char(']');
}

// A Python dict literal in the map's own order: texts through pyText, integers in decimal,
// booleans as True or False.
QString pySettings(const SettingsMap& map)
{
    QStringList items;
    for (const SettingsMap::Entry& entry : map.entries()) {
        QString value;
        // A value is a text, an integer or a boolean; anything that is neither of the first two is
        // read as a boolean.
        if (const QString* text = std::get_if<QString>(&entry.second))
            value = pyText(*text);
        else if (const qint64* number = std::get_if<qint64>(&entry.second))
            value = QString::number(*number);
        else
            value = std::get<bool>(entry.second) ? QStringLiteral("True") : QStringLiteral("False");
        items << pyText(entry.first) + QLatin1Char(':') + value;
    }
    return QLatin1Char('{') + items.join(QLatin1Char(',')) + QLatin1Char('}');
}

// A text field of a realistic deck: distinct per card, some non-ASCII.
Deck makeDeck(int cards, int seed = 0)
{
    static const QString words[] = {
        QStringLiteral("house"),
        QStringLiteral("maison"),
        QStringLiteral("Straße"),
        QStringLiteral("cœur"),
        QStringLiteral("année"),
        QStringLiteral("дом"),
        QStringLiteral("家"),
        QStringLiteral("über"),
        QStringLiteral("river"),
        QStringLiteral("mañana"),
        QStringLiteral("tree"),
        QStringLiteral("λόγος"),
    };
    Deck deck;
    for (int i = 0; i < cards; ++i) {
        // 12 is the number of words. The two strides pick different words for the question and the
        // answer: for i = 3 and seed 0, the question uses "cœur" (index 3) and the answer "mañana"
        // (21 % 12 = 9).
        const QString& a = words[(i + seed) % 12];
        const QString& b = words[(i * 7 + seed) % 12];
        Card card;
        // The card index and the seed in each text keep every question and answer distinct within
        // a deck and between seeds, as the byte comparison with CPython expects.
        card[0] = QStringLiteral("Question %1 (%2): what is \"%3\" in the other language?").arg(i).arg(seed).arg(a);
        card[1] = QStringLiteral("Answer %1 (%2): %3, %4\nsecond line").arg(i).arg(seed).arg(b, a);
        // Right count i % 100 and wrong count (i * 13) % 7, both as text; for i = 3 these are "3"
        // and "4".
        card[2] = QString::number(i % 100);
        card[3] = QString::number((i * 13) % 7);
        // Every third card, starting from card 0, has a picture path; the others have an empty
        // one.
        card[4] = i % 3 == 0
            ? QStringLiteral("C:\\decks\\Quillory_images\\words%1.flashcards_images\\image%2.jpeg").arg(seed).arg(i)
            : QString();
        deck.push_back(card);
    }
    return deck;
}

Card card(const QString& q, const QString& a, const QString& r = QStringLiteral("0"),
    const QString& w = QStringLiteral("0"), const QString& p = QString())
{
    // Fields in order: question, answer, right, wrong, picture.
    return Card{q, a, r, w, p};
}

// Where two decks differ, in words; empty when they are equal.
QString deckDifference(const Deck& actual, const Deck& expected)
{
    // Sizes are compared first, then the first differing field is reported. Cards and fields are
    // numbered from 0, and each text is cut to 60 characters so that large texts keep the message
    // short.
    if (actual.size() != expected.size())
        return QStringLiteral("%1 cards instead of %2").arg(actual.size()).arg(expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        for (int f = 0; f < 5; ++f) {
            if (actual[i][f] != expected[i][f])
                return QStringLiteral("card %1 field %2: \"%3\" instead of \"%4\"")
                    .arg(i)
                    .arg(f)
                    .arg(actual[i][f].left(60), expected[i][f].left(60));
        }
    }
    return QString();
}

QString byteDifference(const QByteArray& actual, const QByteArray& expected)
{
    // Empty when equal. Otherwise it reports the index of the first differing byte (the shorter
    // size when one array is a prefix of the other) and up to 24 bytes of each, starting 8 before
    // it: a difference at byte 20 shows bytes 12 to 35.
    if (actual == expected)
        return QString();
    int i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
        ++i;
    return QStringLiteral("sizes %1 and %2 (expected), first difference at byte %3: %4 / %5")
        .arg(actual.size())
        .arg(expected.size())
        .arg(i)
        .arg(QString::fromLatin1(actual.mid(std::max(0, i - 8), 24).toHex(' ')),
            QString::fromLatin1(expected.mid(std::max(0, i - 8), 24).toHex(' ')));
}

QByteArray hex(const char* text)
{
    // fromHex skips characters that are not hex digits, so the spaced byte lists below are read as
    // written.
    return QByteArray::fromHex(QByteArray(text));
}

// A SHORT_BINUNICODE of an ASCII text, without MEMOIZE.
QByteArray t(const char* text)
{
    // The length is one byte and qstrlen counts bytes, so the text must be at most 255 bytes;
    // t("") gives the opcode and a zero length.
    return QByteArray("\x8c") + char(qstrlen(text)) + QByteArray(text);
}

// The protocol-4 header that starts the streams built below.
const QByteArray P4 = hex("8004");

// Delivers its bytes a few at a time, as a pipe or a slow disk may, and
// fails once `failAt` bytes have been read.
class TrickleDevice : public QIODevice {
public:
    // Opens itself at once, so it can be read as soon as it exists; a failAt of -1 means it never
    // fails.
    TrickleDevice(const QByteArray& bytes, qint64 step, qint64 failAt = -1)
        : m_bytes(bytes)
        , m_step(step)
        , m_failAt(failAt)
    {
        open(QIODevice::ReadOnly);
    }
    // Declared random-access with a known size, as a file would be.
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_bytes.size(); }

protected:
    qint64 readData(char* data, qint64 most) override
    {
        // Once failAt bytes have been delivered, every further read is an error, not an end of
        // file.
        if (m_failAt >= 0 && m_read >= m_failAt)
            return -1;
        // Reads stop at failAt when one is set, otherwise at the end of the bytes, where a read
        // then returns 0 as an end of file.
        const qint64 end = m_failAt >= 0 ? std::min(m_failAt, qint64(m_bytes.size())) : qint64(m_bytes.size());
        // At most step bytes per call, however much room the caller offers, so large requests
        // arrive in pieces: with step 7, a request for 32 bytes at offset 0 returns 7.
        const qint64 count = std::min({most, m_step, end - m_read});
        std::memcpy(data, m_bytes.constData() + m_read, std::size_t(count));
        m_read += count;
        return count;
    }
    // Writing is refused; the device is read-only.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray m_bytes;
    const qint64 m_step;
    const qint64 m_failAt;
    // Bytes delivered so far, which is also the offset of the next read.
    qint64 m_read = 0;
};

// The fast path through buffers of 1 to 40 bytes and of 4 KiB, beside it
// over the whole stream: empty when each buffer gives what the whole gives,
// the same deck or giving up alike.
QString chunkedDisagreement(const QByteArray& bytes)
{
    // The whole-buffer reading is the reference that every piecewise reading must match, in
    // acceptance and in deck.
    Deck whole;
    const bool wholeAccepts = objectstream::detail::readDeckFast(bytes.constData(), std::size_t(bytes.size()), whole);
    std::vector<std::size_t> buffers(40);
    // buffers holds 1 to 40 and then 4096, so values straddle buffer edges at many different
    // offsets.
    std::iota(buffers.begin(), buffers.end(), 1);
    buffers.push_back(4096);
    for (std::size_t bufferBytes : buffers) {
        // A fresh device for each buffer size, delivering 7 bytes per call.
        TrickleDevice in(bytes, 7);
        Deck chunked;
        const bool chunkedAccepts
            = objectstream::detail::readDeckFast(in, std::uint64_t(bytes.size()), chunked, bufferBytes);
        QString difference;
        // Acceptance must agree first; decks are compared only when both readings accept, since a
        // given-up reading has no deck to compare.
        if (chunkedAccepts != wholeAccepts)
            difference = QStringLiteral("the whole stream is %1").arg(wholeAccepts ? "accepted" : "given up on");
        else if (wholeAccepts)
            difference = deckDifference(chunked, whole);
        if (!difference.isEmpty())
            return QStringLiteral("through a buffer of %1 bytes: %2").arg(bufferBytes).arg(difference);
    }
    return QString();
}

// Built through set, so a repeated key follows set's own rule, as settingsDuplicateKeys shows for
// the reader.
SettingsMap settings(std::initializer_list<SettingsMap::Entry> entries)
{
    SettingsMap map;
    for (const SettingsMap::Entry& entry : entries)
        map.set(entry.first, entry.second);
    return map;
}

}

class ObjectStreamTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Counter for unique file names f0, f1, ...; settingsRoundTripWithCPython also draws output
    // prefixes from it.
    int m_files = 0;

    // Returns the new file's path, or a null text when the file cannot be written completely.
    QString writeFile(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("f%1").arg(m_files++));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    }

    // Runs a Python script with arguments; its standard output, or a null
    // array with the reason in `failure` when it fails.
    QByteArray runPython(const QString& script, const QStringList& arguments, QString& failure)
    {
        QProcess process;
        // The script goes in with -c, and the file paths that follow arrive in Python as
        // sys.argv[1], sys.argv[2], ...
        process.start(python, QStringList{QStringLiteral("-c"), script} + arguments);
        // A run longer than 120 s, a crash or a nonzero exit (a failed assert in the script, for
        // one) counts as failure; the last 2000 bytes of standard error become the reason.
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0) {
            failure = QStringLiteral("python failed: ") + QString::fromUtf8(process.readAllStandardError().right(2000));
            return QByteArray();
        }
        QByteArray out = process.readAllStandardOutput();
        // Empty output can come back as a null array, so it is turned into an empty non-null one;
        // a null result then means failure and nothing else.
        if (out.isNull())
            out = QByteArray("");
        return out;
    }

    // Both readers must agree on what a deck stream holds.
    static QString generalReading(const QByteArray& bytes, Deck& deck)
    {
        objectstream::detail::ValueTree tree;
        QString error;
        // The general reader parses into a value tree with deckDepth as its nesting limit, then
        // shapes the tree into a deck; the first step that fails supplies the error.
        if (!objectstream::detail::parse(
                bytes.constData(), std::size_t(bytes.size()), tree, error, objectstream::detail::deckDepth)
            || !objectstream::detail::toDeck(tree, deck, error))
            return error;
        return QString();
    }

    // The fast path may give up on any stream, but what it accepts the
    // general reader accepts too, with the same deck. Empty when they agree.
    static QString fastPathDisagreement(const QByteArray& bytes)
    {
        // Reading in pieces must agree with reading at once before the two readers are compared.
        const QString chunked = chunkedDisagreement(bytes);
        if (!chunked.isEmpty())
            return chunked;
        Deck fast;
        // The fast path may decline a stream, so only a stream it accepts is checked any further.
        if (!objectstream::detail::readDeckFast(bytes.constData(), std::size_t(bytes.size()), fast))
            return QString();
        Deck general;
        const QString error = generalReading(bytes, general);
        if (!error.isEmpty())
            return QStringLiteral("the fast path accepts what the general reader refuses (%1)").arg(error);
        return deckDifference(fast, general);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(QFileInfo(python).isExecutable(), "the tests need CPython as the oracle");
    }

    // What we write is what CPython writes for the same object, and loads
    // there to it; it reads back here unchanged, through both readers.
    void deckWriteMatchesCPython_data()
    {
        QTest::addColumn<Deck>("deck");
        QTest::newRow("empty") << Deck();
        // 999, 1000 and 1001 cards sit on either side of the batches of 1000 items in which
        // CPython's pickler writes list items; 2500 cards make a stream long enough for several
        // frames.
        QTest::newRow("1 card") << makeDeck(1);
        QTest::newRow("999 cards") << makeDeck(999);
        QTest::newRow("1000 cards") << makeDeck(1000);
        QTest::newRow("1001 cards") << makeDeck(1001);
        QTest::newRow("2500 cards, frames past 64 KiB") << makeDeck(2500, 1);

        const QString e = QStringLiteral("é");
        // 255 'c' still fits a one-byte length and 256 'd' does not. é is 2 UTF-8 bytes, so 127 é
        // plus "x" make 255 bytes and 128 é make 256; € is 3 bytes, so 85 make 255 and 86 make
        // 258.
        QTest::newRow("texts of 85 to 256 UTF-8 bytes") << Deck{
            card(QString(85, QLatin1Char('a')), QString(86, QLatin1Char('b')), QString(255, QLatin1Char('c')),
                QString(256, QLatin1Char('d'))),
            card(e.repeated(127) + QLatin1Char('x'), e.repeated(128), QStringLiteral("€").repeated(85),
                QStringLiteral("€").repeated(86)),
        };
        const QString big255 = QString(65535, QLatin1Char('x'));
        const QString big256 = QString(65536, QLatin1Char('y'));
        // Sizes at and past 65,536 UTF-8 bytes: 21,845 € make 65,535 bytes, 32,768 é make 65,536,
        // and 16,384 😀 make 65,536 bytes, held in 32,768 UTF-16 units.
        QTest::newRow("texts of 65,535 and 65,536 UTF-8 bytes") << Deck{
            card(big256, QStringLiteral("first text of the deck outside frames")),
            card(QStringLiteral("q"), big255, big256 + QLatin1Char('2'), big256 + QLatin1Char('3'),
                QStringLiteral("two large texts in a row")),
            card(QStringLiteral("€").repeated(21845), e.repeated(32768), QStringLiteral("😀").repeated(16384),
                QStringLiteral("1"), QString(70000, QLatin1Char('z'))),
        };
        QTest::newRow("non-ASCII and line breaks") << Deck{
            card(QStringLiteral("Wie heißt das?\nZeile zwei"), QStringLiteral("日本語のテキスト"), QStringLiteral("12"),
                QStringLiteral("7"),
                QStringLiteral("C:\\Users\\ann\\Quillory_images\\Ünïcödé.flashcards_images\\image1.jpeg")),
            card(QStringLiteral("emoji 😀 and 𝄞"), QStringLiteral("é"), QStringLiteral("ß"), QStringLiteral("€"),
                QString()),
        };
    }
    void deckWriteMatchesCPython()
    {
        QFETCH(Deck, deck);
        const QByteArray ours = objectstream::writeDeck(deck);
        // The deck as a Python literal, written to a file next to our stream.
        const QString literal = writeFile(pyDeck(deck).toUtf8());
        const QString oursFile = writeFile(ours);
        QString failure;
        // CPython evaluates the literal, asserts that our bytes load to the same object, and
        // prints its own protocol-4 pickle of it, which must then equal ours byte for byte.
        const QByteArray theirs = runPython(
            QStringLiteral(
                "import sys, pickle\n"
                "obj = eval(open(sys.argv[1], encoding='utf-8').read())\n"
                "assert pickle.loads(open(sys.argv[2], 'rb').read()) == obj, 'CPython loads another object'\n"
                "sys.stdout.buffer.write(pickle.dumps(obj, protocol=4))\n"),
            {literal, oursFile}, failure);
        QVERIFY2(!theirs.isNull(), qPrintable(failure));
        QVERIFY2(ours == theirs, qPrintable(byteDifference(ours, theirs)));

        // Our bytes must read back unchanged through the fast path, the general reader and the
        // piecewise fast path.
        Deck fast;
        QVERIFY(objectstream::detail::readDeckFast(ours.constData(), std::size_t(ours.size()), fast));
        QVERIFY2(deckDifference(fast, deck).isEmpty(), qPrintable(deckDifference(fast, deck)));
        Deck general;
        const QString error = generalReading(ours, general);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY2(deckDifference(general, deck).isEmpty(), qPrintable(deckDifference(general, deck)));
        QVERIFY2(chunkedDisagreement(ours).isEmpty(), qPrintable(chunkedDisagreement(ours)));
    }

    // Streams CPython writes with protocols 2, 3 and 4, memo references
    // included, read back to the same deck.
    void deckReadsCPythonStreams_data()
    {
        QTest::addColumn<QString>("build");
        QTest::addColumn<Deck>("expected");

        const Deck distinct = makeDeck(1001, 2);
        // A literal of 1001 distinct cards, past one batch of 1000.
        QTest::newRow("1001 distinct cards") << QStringLiteral("obj = ") + pyDeck(distinct) << distinct;
        Deck shared;
        for (int i = 0; i < 300; ++i)
            shared.push_back(card(QStringLiteral("the same question object"),
                QStringLiteral("the same question object"), QStringLiteral("0"), QStringLiteral("0"), QString()));
        // s is built once at run time, so all 600 text fields are one object, and CPython's stream
        // refers back to it through the memo after writing it the first time.
        QTest::newRow("cards share str objects") << QStringLiteral(
            "s = ''.join(['the same ', 'question object'])\nobj = [[s, s, '0', '0', ''] for i in range(300)]")
                                                 << shared;
        const Card c = card(
            QStringLiteral("q"), QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("p"));
        // The same list object appears three times; each occurrence reads back as an equal card.
        QTest::newRow("cards share a list object")
            << QStringLiteral("c = ['q', 'a', '1', '2', 'p']\nobj = [c, ['x', 'y', '0', '0', ''], c, c]")
            << Deck{c, card(QStringLiteral("x"), QStringLiteral("y")), c, c};
        // The C++ literal holds four backslashes, the Python source two, and the value one,
        // matching C:\p.jpeg.
        QTest::newRow("one card") << QStringLiteral("obj = [['only', 'card', '3', '4', 'C:\\\\p.jpeg']]")
                                  << Deck{card(QStringLiteral("only"), QStringLiteral("card"), QStringLiteral("3"),
                                         QStringLiteral("4"), QStringLiteral("C:\\p.jpeg"))};
        QTest::newRow("empty") << QStringLiteral("obj = []") << Deck();
        // Texts large enough to leave frames, in one-byte and two-byte UTF-8.
        QTest::newRow("large texts") << QStringLiteral(
            "obj = [['x' * 70000, 'é' * 40000, '0', '0', ''], ['q', 'a', '1', '1', 'y' * 300]]")
                                     << Deck{
                                            card(QString(70000, QLatin1Char('x')), QStringLiteral("é").repeated(40000)),
                                            card(QStringLiteral("q"), QStringLiteral("a"), QStringLiteral("1"),
                                                QStringLiteral("1"), QString(300, QLatin1Char('y')))};
    }
    void deckReadsCPythonStreams()
    {
        QFETCH(QString, build);
        QFETCH(Deck, expected);
        // The build script is written once and exec'd by each run; obj is what it defines.
        const QString script = writeFile(build.toUtf8());
        // Each protocol's stream must give the expected deck through readDeck, through the general
        // reader and in pieces.
        for (int protocol = 2; protocol <= 4; ++protocol) {
            QString failure;
            const QByteArray stream
                = runPython(QStringLiteral("import sys, pickle\n"
                                           "exec(open(sys.argv[1], encoding='utf-8').read())\n"
                                           "sys.stdout.buffer.write(pickle.dumps(obj, protocol=int(sys.argv[2])))\n"),
                    {script, QString::number(protocol)}, failure);
            QVERIFY2(!stream.isNull(), qPrintable(failure));
            Deck deck;
            QString error;
            QVERIFY2(objectstream::readDeck(stream, deck, error),
                qPrintable(QStringLiteral("protocol %1: %2").arg(protocol).arg(error)));
            QVERIFY2(deckDifference(deck, expected).isEmpty(),
                qPrintable(QStringLiteral("protocol %1: %2").arg(protocol).arg(deckDifference(deck, expected))));
            Deck general;
            error = generalReading(stream, general);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QVERIFY2(deckDifference(general, expected).isEmpty(), qPrintable(deckDifference(general, expected)));
            QVERIFY2(chunkedDisagreement(stream).isEmpty(), qPrintable(chunkedDisagreement(stream)));
        }
    }

    // Read as it comes, a stream gives up when its input fails or ends
    // early, wherever that happens, and is read when the input holds out.
    void chunkedReadingGivesUpOnFailingInput()
    {
        const QByteArray stream = objectstream::writeDeck(makeDeck(30));
        // Failure right at the start, inside the header, in the middle and one byte before the
        // end.
        for (qint64 failAt : {qint64(0), qint64(1), qint64(2), qint64(100), qint64(stream.size() - 1)}) {
            // 64 bytes per call through a 32-byte buffer.
            TrickleDevice in(stream, 64, failAt);
            Deck deck;
            QVERIFY2(!objectstream::detail::readDeckFast(in, std::uint64_t(stream.size()), deck, 32),
                qPrintable(QString::number(failAt)));
        }
        // A device that holds fewer bytes than it was said to.
        TrickleDevice shorter(stream.chopped(1), 64);
        Deck deck;
        QVERIFY(!objectstream::detail::readDeckFast(shorter, std::uint64_t(stream.size()), deck, 32));
        // With failAt equal to the size, any read beyond the stream fails, so success shows the
        // reader asks for no byte past the declared size.
        TrickleDevice whole(stream, 64, stream.size());
        Deck read;
        QVERIFY(objectstream::detail::readDeckFast(whole, std::uint64_t(stream.size()), read, 32));
        QCOMPARE(read, makeDeck(30));
    }

    // Counts written anew for every card, as CPython writes the count objects
    // it made one by one, share one buffer per text once read.
    void shortTextsShareTheirBuffers()
    {
        // str(10 + i % 3) makes a new str object for every card, so the stream holds 1,200 count
        // texts with no memo references between them.
        const QString script
            = writeFile("obj = [['q%d' % i, 'a', str(10 + i % 3), str(7 + i % 3), ''] for i in range(600)]\n");
        QString failure;
        const QByteArray stream = runPython(QStringLiteral("import sys, pickle\n"
                                                           "exec(open(sys.argv[1], encoding='utf-8').read())\n"
                                                           "sys.stdout.buffer.write(pickle.dumps(obj, protocol=4))\n"),
            {script}, failure);
        QVERIFY2(!stream.isNull(), qPrintable(failure));
        Deck deck;
        QString error;
        QVERIFY2(objectstream::readDeck(stream, deck, error), qPrintable(error));
        // Collects the data pointer of every count text. The right counts take 3 values and the
        // wrong counts another 3, so exactly 6 pointers shows that equal short texts share one
        // buffer after reading.
        QSet<const QChar*> buffers;
        for (size_t i = 0; i < deck.size(); ++i) {
            QCOMPARE(deck[i][CardField::RightCount], QString::number(10 + i % 3));
            QCOMPARE(deck[i][CardField::WrongCount], QString::number(7 + i % 3));
            buffers << deck[i][CardField::RightCount].constData() << deck[i][CardField::WrongCount].constData();
        }
        QCOMPARE(buffers.size(), 6);
    }

    // Settings round-trip with CPython: our bytes are pickle.dumps' bytes,
    // load there to the same values and types, and what CPython writes with
    // protocols 2 to 4 reads back here to the same map.
    void settingsRoundTripWithCPython_data()
    {
        QTest::addColumn<SettingsMap>("map");
        QTest::newRow("empty") << SettingsMap();
        QTest::newRow("one key") << settings({{QStringLiteral("flashcardsdir"), QStringLiteral("D:/decks/")}});
        // Values at the edges where pickle's integer encodings change (one byte, two bytes, signed
        // 32 bits, and on up to 64 bits), in both signs.
        QTest::newRow("integers of every width") << settings({
            {QStringLiteral("zero"), qint64(0)},
            {QStringLiteral("255"), qint64(255)},
            {QStringLiteral("256"), qint64(256)},
            {QStringLiteral("65535"), qint64(65535)},
            {QStringLiteral("65536"), qint64(65536)},
            {QStringLiteral("-1"), qint64(-1)},
            {QStringLiteral("-256"), qint64(-256)},
            {QStringLiteral("2^31-1"), qint64(2147483647)},
            {QStringLiteral("2^31"), qint64(2147483648LL)},
            {QStringLiteral("-2^31"), qint64(-2147483648LL)},
            {QStringLiteral("-2^31-1"), qint64(-2147483649LL)},
            {QStringLiteral("2^32"), qint64(4294967296LL)},
            {QStringLiteral("-2^39"), -(qint64(1) << 39)},
            {QStringLiteral("2^55"), qint64(1) << 55},
            {QStringLiteral("2^63-1"), std::numeric_limits<qint64>::max()},
            {QStringLiteral("-2^63"), std::numeric_limits<qint64>::min()},
        });
        // Values of each kind, the value "C:/" repeated, and a non-ASCII key and value.
        QTest::newRow("booleans, texts, repeated values") << settings({
            {QStringLiteral("datadir"), QStringLiteral("/home/ann/Decks/data")},
            {QStringLiteral("flashcardsdir"), QStringLiteral("C:/")},
            {QStringLiteral("docxfilesdir"), QStringLiteral("C:/")},
            {QStringLiteral("on"), true},
            {QStringLiteral("off"), false},
            {QStringLiteral("clé ünïcode"), QStringLiteral("värde")},
            {QStringLiteral("count"), qint64(7)},
        });
        QTest::newRow("large value last: final frame under 4 bytes")
            << settings({{QStringLiteral("k"), QString(70000, QLatin1Char('v'))}});
        QTest::newRow("large key first: first frame under 4 bytes") << settings(
            {{QString(65536, QLatin1Char('k')), QStringLiteral("v")}, {QStringLiteral("k2"), QStringLiteral("v2")}});
        // 2100 keys span more than two batches of 1000; the values reach 2,099,006,297, still
        // within signed 32 bits.
        SettingsMap many;
        for (int i = 0; i < 2100; ++i)
            many.set(QStringLiteral("key %1").arg(i), qint64(i) * 1000003);
        QTest::newRow("2100 keys") << many;
    }
    void settingsRoundTripWithCPython()
    {
        QFETCH(SettingsMap, map);
        const QByteArray ours = objectstream::writeSettings(map);
        const QString literal = writeFile(pySettings(map).toUtf8());
        const QString oursFile = writeFile(ours);
        // A prefix to which the script appends 2, 3 and 4, one file per protocol.
        const QString out = m_dir.filePath(QStringLiteral("out%1-").arg(m_files++));
        QString failure;
        // The Python check compares (key, type, value) triples, because True == 1 in Python and a
        // plain comparison would not tell a boolean from an integer.
        const QByteArray theirs
            = runPython(QStringLiteral("import sys, pickle\n"
                                       "obj = eval(open(sys.argv[1], encoding='utf-8').read())\n"
                                       "typed = lambda d: [(k, type(v), v) for k, v in d.items()]\n"
                                       "loaded = pickle.loads(open(sys.argv[2], 'rb').read())\n"
                                       "assert typed(loaded) == typed(obj), 'CPython loads another object'\n"
                                       "for p in (2, 3, 4):\n"
                                       "    open(sys.argv[3] + str(p), 'wb').write(pickle.dumps(obj, protocol=p))\n"
                                       "sys.stdout.buffer.write(pickle.dumps(obj, protocol=4))\n"),
                {literal, oursFile, out}, failure);
        QVERIFY2(!theirs.isNull(), qPrintable(failure));
        // Bytes are compared unless the map holds a nonzero multiple of 1000 entries, and none of
        // these rows does.
        if (map.size() % 1000 != 0 || map.size() == 0)
            QVERIFY2(ours == theirs, qPrintable(byteDifference(ours, theirs)));
        // CPython's stream for each protocol must read back to the original map.
        for (int protocol = 2; protocol <= 4; ++protocol) {
            QFile file(out + QString::number(protocol));
            QVERIFY(file.open(QIODevice::ReadOnly));
            SettingsMap read;
            QString error;
            QVERIFY2(objectstream::readSettings(file.readAll(), read, error), qPrintable(error));
            QVERIFY2(read == map, qPrintable(QStringLiteral("protocol %1").arg(protocol)));
        }
    }

    // The documented example streams (a two-card deck sharing its counts and
    // empty picture path, the empty deck, the first settings file), byte for
    // byte both ways.
    void documentedExamples()
    {
        const Deck twoCards{
            card(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("0"), QStringLiteral("0"), QString()),
            card(QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("0"), QStringLiteral("0"), QString())};
        const QByteArray shared
            = hex("80 04 95 2C 00 00 00 00 00 00 00 5D 94 28 5D 94 28 8C 01 61 94 8C 01 62 94 8C 01 30 94"
                  "68 04 8C 00 94 65 5D 94 28 8C 01 63 94 8C 01 64 94 68 04 68 04 68 05 65 65 2E");
        // 55 bytes, and writeDeck must give exactly these.
        QCOMPARE(shared.size(), 55);
        QCOMPARE(objectstream::writeDeck(twoCards), shared);
        // The same deck written without back-references: each text spelt out and followed by a
        // MEMOIZE byte. The readers must accept this form too, though the writer produces the
        // shared one.
        const QByteArray unshared = P4 + hex("5D 94 28 5D 94 28") + t("a") + "\x94" + t("b") + "\x94" + t("0") + "\x94"
            + t("0") + "\x94" + t("") + "\x94" + hex("65 5D 94 28") + t("c") + "\x94" + t("d") + "\x94" + t("0")
            + "\x94" + t("0") + "\x94" + t("") + "\x94" + hex("65 65 2E");
        // The empty deck is five bytes.
        const QByteArray empty = hex("80 04 5D 94 2E");
        QCOMPARE(objectstream::writeDeck(Deck()), empty);
        for (const auto& [stream, expected] :
            {std::pair{shared, twoCards}, std::pair{unshared, twoCards}, std::pair{empty, Deck()}}) {
            // The deck starts out non-empty, so a successful read must replace its contents, not
            // add to them.
            Deck deck{card(QStringLiteral("previous"), QStringLiteral("deck"))};
            QString error;
            QVERIFY2(objectstream::readDeck(stream, deck, error), qPrintable(error));
            QVERIFY(deck == expected);
        }

        const SettingsMap initial = settings({{QStringLiteral("datadir"), QStringLiteral("/home/ann/Decks/data")},
            {QStringLiteral("flashcardsdir"), QStringLiteral("C:/")},
            {QStringLiteral("docxfilesdir"), QStringLiteral("C:/")}});
        const QByteArray body = hex("7D 94 28") + t("datadir") + "\x94" + t("/home/ann/Decks/data") + "\x94"
            + t("flashcardsdir") + "\x94" + t("C:/") + "\x94" + t("docxfilesdir") + "\x94" + hex("68 04 75");
        // The frame length is eight little-endian bytes; only the low byte is set, since the body
        // plus the closing "." is under 256 bytes.
        QByteArray frameLength(8, '\0');
        frameLength[0] = char(body.size() + 1);
        // Header, FRAME opcode, length, body, then STOP.
        const QByteArray initialStream = P4 + "\x95" + frameLength + body + ".";
        QCOMPARE(objectstream::writeSettings(initial), initialStream);
        SettingsMap read;
        QString error;
        QVERIFY2(objectstream::readSettings(initialStream, read, error), qPrintable(error));
        QVERIFY(read == initial);

        // The same with a MARK in front that is never closed: CPython passes
        // over it, and so does this reader.
        const QByteArray extraMark = P4 + "\x95" + frameLength + "(" + body + ".";
        SettingsMap withMark;
        QVERIFY2(objectstream::readSettings(extraMark, withMark, error), qPrintable(error));
        QVERIFY(withMark == initial);
        QString failure;
        // CPython must load the same dict from the stream with the extra MARK.
        const QByteArray verdict = runPython(
            QStringLiteral("import sys, pickle\n"
                           "print(pickle.loads(open(sys.argv[1], 'rb').read()) == "
                           "{'datadir': '/home/ann/Decks/data', 'flashcardsdir': 'C:/', 'docxfilesdir': 'C:/'})\n"),
            {writeFile(extraMark)}, failure);
        QCOMPARE(verdict.trimmed(), QByteArray("True"));
    }

    // Malformed streams: each refused with a reason, output untouched.
    void malformed_data()
    {
        // asSettings selects the settings reader; cpythonRefuses says whether CPython must refuse
        // the stream too, and rows with false skip that check.
        QTest::addColumn<bool>("asSettings");
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("cpythonRefuses");

        // A card of five texts closed with APPENDS and without memo entries, for rows that need
        // one valid card.
        const QByteArray card5 = hex("5D 94 28") + t("q") + t("a") + t("0") + t("0") + t("") + "e";
        auto deck = [](const char* name, const QByteArray& s, const char* reason, bool cpython = true) {
            QTest::newRow(name) << false << s << QString::fromUtf8(reason) << cpython;
        };
        auto settingsRow = [](const char* name, const QByteArray& s, const char* reason, bool cpython = true) {
            QTest::newRow(name) << true << s << QString::fromUtf8(reason) << cpython;
        };

        deck("empty input", QByteArray(), "the file is empty");
        deck("no PROTO", hex("5D 94 2E"), "PROTO header", false);
        deck("PROTO 5", hex("80 05 5D 2E"), "protocol 5", false);
        deck("PROTO 1", hex("80 01 5D 2E"), "protocol 1", false);
        deck("PROTO 5 later", P4 + hex("80 05 5D 2E"), "protocol 5", false);
        deck("PROTO without number", hex("80"), "ends before");
        deck("ends after PROTO", P4, "ends before");
        deck("ends before STOP", P4 + "]" + "\x94", "ends before");
        // Opcodes outside the allowed set are refused by hex value and name.
        deck("GLOBAL", P4 + "cbuiltins\nlist\n)R.", "opcode 0x63 (GLOBAL) is not allowed", false);
        deck("STACK_GLOBAL", P4 + t("os") + t("system") + "\x93" + ".", "opcode 0x93 (STACK_GLOBAL) is not allowed",
            false);
        deck("REDUCE", P4 + "]R.", "opcode 0x52 (REDUCE) is not allowed", false);
        deck("BUILD", P4 + "]}b.", "opcode 0x62 (BUILD) is not allowed", false);
        deck("EMPTY_TUPLE and NEWOBJ", P4 + "])\x81.", "opcode 0x29 (EMPTY_TUPLE) is not allowed", false);
        deck("INST", P4 + "(ios\nsystem\n.", "opcode 0x69 (INST) is not allowed", false);
        deck("NONE", P4 + "N.", "opcode 0x4e (NONE) is not allowed", false);
        deck("BINFLOAT", P4 + "G\x3f\xf0\0\0\0\0\0\0.", "opcode 0x47 (BINFLOAT) is not allowed", false);
        deck("LONG4", P4 + hex("8B 01 00 00 00 01 2E"), "opcode 0x8b (LONG4) is not allowed", false);
        deck("SHORT_BINBYTES", P4 + hex("43 01 61 2E"), "opcode 0x43 (SHORT_BINBYTES) is not allowed", false);
        deck("POP", P4 + "]]0.", "opcode 0x30 (POP) is not allowed", false);
        // A byte that is no opcode at all is refused as such.
        deck("unknown opcode", P4 + hex("FF 2E"), "byte 0xff is not an opcode");
        // Each kind of invalid UTF-8 in turn: a stray continuation byte, an overlong form, a cut
        // sequence, a code point past U+10FFFF and an encoded surrogate.
        deck("bad UTF-8: stray continuation", P4 + hex("8C 02 61 80 2E"), "not valid UTF-8");
        deck("bad UTF-8: overlong", P4 + hex("8C 02 C0 AF 2E"), "not valid UTF-8");
        deck("bad UTF-8: truncated sequence", P4 + hex("8C 02 61 E2 2E"), "not valid UTF-8");
        deck("bad UTF-8: beyond U+10FFFF", P4 + hex("8C 04 F4 90 80 80 2E"), "not valid UTF-8");
        deck("bad UTF-8: encoded surrogate", P4 + hex("8C 03 ED A0 80 2E"), "not valid UTF-8", false);
        // Fetching a memo entry that was never stored is refused, with the index in the reason.
        deck("memo entry never set", P4 + hex("5D 94 68 01 2E"), "memo entry 1, which was never set");
        deck("LONG_BINGET never set", P4 + hex("5D 94 6A 00 00 01 00 2E"), "memo entry 65536, which was never set");
        // Batch opcodes need a MARK below their items.
        deck("APPENDS without MARK", P4 + "]" + t("a") + "e.", "without a matching MARK");
        deck("SETITEMS without MARK", P4 + "}" + t("a") + t("b") + "u.", "without a matching MARK");
        // A declared length past the end is refused as truncation, even one of 2^62 bytes.
        deck("SHORT_BINUNICODE beyond the end", P4 + hex("8C FF 61 62"), "ends before");
        deck("BINUNICODE beyond the end", P4 + hex("58 FF FF FF FF 61"), "ends before");
        deck("BINUNICODE8 of 2^62 bytes", P4 + hex("8D 00 00 00 00 00 00 00 40 61 2E"), "ends before");
        // Frame lengths past the end, also at points where a reader is part-way through the deck
        // or through a card.
        deck("FRAME beyond the end", P4 + hex("95 00 00 00 00 00 00 00 80 5D 2E"), "ends before");
        const QByteArray pastEnd = hex("95 FF 00 00 00 00 00 00 00");
        deck("FRAME beyond the end after the deck's list", P4 + "]" + pastEnd + ".", "ends before");
        deck("FRAME beyond the end after the deck's MEMOIZE, one card",
            P4 + "]\x94" + pastEnd + "](" + t("q") + t("a") + t("0") + t("0") + t("") + "ea.", "ends before");
        deck("FRAME beyond the end after a text's MEMOIZE",
            P4 + "]](" + t("q") + "\x94" + pastEnd + t("a") + t("0") + t("0") + t("") + "ea.", "ends before");
        // Integers outside qint64: 2^63, -2^63-1 and 2^64.
        deck("LONG1 of 2^63", P4 + hex("8A 09 00 00 00 00 00 00 00 80 00 2E"), "does not fit in 64 bits", false);
        deck("LONG1 of -2^63-1", P4 + hex("8A 09 FF FF FF FF FF FF FF 7F FF 2E"), "does not fit in 64 bits", false);
        deck("LONG1 of 2^64", P4 + hex("8A 09 00 00 00 00 00 00 00 00 01 2E"), "does not fit in 64 bits", false);
        // STOP needs a value, and one that is not inside an open MARK.
        deck("STOP on an empty stack", P4 + ".", "too few values");
        deck("STOP right after MARK", P4 + "](.", "open MARK");
        // MARKs at one place cost no more than one, and nothing nests in them.
        deck("1,000,000 open MARKs", P4 + "]" + QByteArray(1000000, '(') + ".", "open MARK");
        // Each opcode must find the right kind of value below it.
        deck("APPEND without a list", P4 + t("a") + "a.", "too few values");
        deck("MEMOIZE on an empty stack", P4 + "\x94", "too few values");
        deck("APPEND onto a dictionary", P4 + "}" + t("a") + "a.", "appends items to a dictionary");
        deck("APPENDS onto a text", P4 + t("x") + "(" + t("a") + "e.", "appends items to a text");
        deck("odd SETITEMS", P4 + "}(" + t("a") + t("b") + t("c") + "u.", "key without a value");
        deck("SETITEM onto a list by text", P4 + "]" + t("a") + t("b") + "s.", "with a text as its index");
        deck("SETITEM onto a list out of range", P4 + "]" + hex("4B 00") + t("b") + "s.", "out of range");
        // Only texts may be dictionary keys here.
        deck("list as dictionary key", P4 + "}]" + t("b") + "s.", "a list cannot be a dictionary key");

        // Deeper than the shape can hold: refused at the first level too
        // many, before the rest of the stream is read.
        QByteArray deep = P4 + QByteArray(1000000, ']') + QByteArray(999999, 'a') + ".";
        // A deck allows lists two deep and settings one dictionary deep, so 1,000,000 opening
        // lists are refused at the third level.
        deck("1,000,000 nested lists", deep, "nests its values deeper than the file's shape allows (a depth of 2)",
            false);
        settingsRow("1,000,000 nested lists as settings", deep, "(a depth of 1)", false);
        // 20,000,000 bytes of alternating list and MARK opcodes, each batch opening inside the
        // last.
        QByteArray nestedBatches = P4;
        for (int i = 0; i < 10000000; ++i)
            nestedBatches += "](";
        deck("10,000,000 lists nested in batches", nestedBatches, "(a depth of 2)", false);
        settingsRow("10,000,000 lists nested in batches as settings", nestedBatches, "(a depth of 1)", false);
        deck("a list nested three deep", P4 + "]]](" + t("q") + "eaa.", "(a depth of 2)", false);
        settingsRow(
            "a dictionary in a dictionary", P4 + "}" + t("k") + "}" + t("a") + t("b") + "ss.", "(a depth of 1)", false);
        // A list that holds itself through the memo has no finite depth and is refused by the same
        // limit.
        deck("a list that holds itself", P4 + "]\x94(" + hex("68 00 68 00 68 00") + "e.", "(a depth of 2)", false);

        // Streams that parse but are no deck; each reason names the first wrong part, with cards
        // and fields counted from 1.
        deck("a dictionary as deck", P4 + "}" + t("a") + t("b") + "s.", "it holds a dictionary, not a list of cards",
            false);
        deck("a text as deck", P4 + t("a") + ".", "it holds a text, not a list of cards", false);
        deck("a card of one text", P4 + "](" + hex("5D") + t("q") + "ae.", "card 1 has 1 field instead of 5", false);
        deck("cards of four texts", P4 + "](" + hex("5D 28") + t("q") + t("a") + t("0") + t("0") + "ee.",
            "card 1 has 4 fields instead of 5", false);
        deck("cards of six texts", P4 + "]]" + hex("28") + t("q") + t("a") + t("0") + t("0") + t("") + t("x") + "ea.",
            "card 1 has 6 fields instead of 5", false);
        deck("an integer among the cards", P4 + "](" + card5 + hex("4B 05") + "e.",
            "card 2 is an integer, not a list of five texts", false);
        deck("a text among the cards", P4 + "](" + card5 + t("x") + "e.", "card 2 is a text", false);
        deck("an integer count", P4 + "]]" + hex("28") + t("q") + t("a") + hex("4B 00") + t("0") + t("") + "ea.",
            "field 3 of card 1 is an integer, not a text", false);
        deck("a boolean field", P4 + "]]" + hex("28") + t("q") + t("a") + t("0") + t("0") + "\x88" + "ea.",
            "field 5 of card 1 is a boolean", false);
        deck("a nested list field", P4 + "]]" + hex("28") + t("q") + t("a") + t("0") + t("0") + "]ea.",
            "field 5 of card 1 is a list", false);

        // Streams that parse but are no settings map: the top must be a dictionary of text keys
        // and plain values.
        settingsRow("a list as settings", P4 + "].", "it holds a list, not a dictionary", false);
        settingsRow(
            "an integer key", P4 + "}" + hex("4B 01") + t("v") + "s.", "key 1 is an integer, not a text", false);
        settingsRow("a list value", P4 + "}" + t("k") + "]s.", "the value of \"k\" is a list", false);
        settingsRow("a dictionary value", P4 + "}" + t("k") + "}s.", "the value of \"k\" is a dictionary", false);
        // A deck read as settings exceeds the settings depth of 1.
        settingsRow("a deck as settings", P4 + "](" + card5 + "e.", "(a depth of 1)", false);
    }
    void malformed()
    {
        QFETCH(bool, asSettings);
        QFETCH(QByteArray, stream);
        QFETCH(QString, reason);
        QFETCH(bool, cpythonRefuses);
        QString error;
        if (asSettings) {
            // The map and the deck start with content that a refused read must leave exactly as it
            // was.
            SettingsMap map = settings({{QStringLiteral("kept"), true}});
            QVERIFY(!objectstream::readSettings(stream, map, error));
            QVERIFY(map == settings({{QStringLiteral("kept"), true}}));
        } else {
            const Deck before{card(QStringLiteral("kept"), QStringLiteral("deck"))};
            Deck deck = before;
            QVERIFY(!objectstream::readDeck(stream, deck, error));
            QVERIFY(deck == before);
        }
        // The error only has to contain the row's text.
        QVERIFY2(error.contains(reason), qPrintable(error));
        // For a refused stream, the fast path must give up, whether reading at once or in pieces.
        const QString disagreement = fastPathDisagreement(stream);
        QVERIFY2(disagreement.isEmpty(), qPrintable(disagreement));
        // CPython is consulted only for streams under 1000 bytes, which leaves out the rows of a
        // million bytes or more.
        if (cpythonRefuses && stream.size() < 1000) {
            QString failure;
            const QByteArray verdict
                = runPython(QStringLiteral("import sys, pickle\n"
                                           "try:\n    pickle.loads(open(sys.argv[1], 'rb').read()); print('accepted')\n"
                                           "except Exception as e:\n    print('refused')\n"),
                    {writeFile(stream)}, failure);
            QCOMPARE(verdict.trimmed(), QByteArray("refused"));
        }
    }

    // Every truncation of real streams is refused, without a crash.
    void truncatedAtEveryByte()
    {
        // Seed 3, plus a 300-character answer and multi-byte characters, so that cuts fall inside
        // longer texts and inside UTF-8 sequences.
        Deck deck = makeDeck(12, 3);
        deck[4][1] = QString(300, QLatin1Char('x'));
        deck[7][0] = QStringLiteral("😀 日本 é");
        const QByteArray deckStream = objectstream::writeDeck(deck);
        // Every proper prefix, from empty to one byte short, must be refused with a reason, and
        // reading it in pieces must agree.
        for (int size = 0; size < deckStream.size(); ++size) {
            Deck read;
            QString error;
            QVERIFY2(!objectstream::readDeck(deckStream.left(size), read, error), qPrintable(QString::number(size)));
            QVERIFY(!error.isEmpty());
            QVERIFY2(chunkedDisagreement(deckStream.left(size)).isEmpty(), qPrintable(QString::number(size)));
        }
        // A text, a repeated text, a negative integer, 2^40, a boolean and 300, so that cuts fall
        // inside several value encodings.
        const QByteArray settingsStream = objectstream::writeSettings(
            settings({{QStringLiteral("a"), QStringLiteral("C:/")}, {QStringLiteral("b"), QStringLiteral("C:/")},
                {QStringLiteral("c"), qint64(-5)}, {QStringLiteral("d"), qint64(1) << 40}, {QStringLiteral("e"), true},
                {QStringLiteral("f"), qint64(300)}}));
        for (int size = 0; size < settingsStream.size(); ++size) {
            SettingsMap read;
            QString error;
            QVERIFY2(
                !objectstream::readSettings(settingsStream.left(size), read, error), qPrintable(QString::number(size)));
        }
        // A text outside frames, cut inside and around it.
        const QByteArray large
            = objectstream::writeDeck(Deck{card(QString(70000, QLatin1Char('x')), QStringLiteral("a"))});
        // Cuts inside the early bytes, inside the 70,000-byte text, and one and two bytes from the
        // end.
        for (int size : {20, 25, 26, 1000, 70010, large.size() - 2, large.size() - 1}) {
            Deck read;
            QString error;
            QVERIFY(!objectstream::readDeck(large.left(size), read, error));
        }
    }

    // Streams outside the usual shapes that are not malformed are accepted,
    // as CPython accepts them, with CPython's result.
    void accepted_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<Deck>("expected");

        const Card a = card(QStringLiteral("q"), QStringLiteral("a"));
        // A five-text card with every text memoized, closed with APPENDS.
        const QByteArray cardA = hex("5D 94 28") + t("q") + "\x94" + t("a") + "\x94" + t("0") + "\x94" + t("0") + "\x94"
            + t("") + "\x94" + "e";
        // Bytes after STOP are not read.
        QTest::newRow("bytes after STOP") << hex("80 04 5D 94 2E FF FF 63 00") << Deck();
        QTest::newRow("MARK still open at STOP") << P4 + "(]\x94." << Deck();
        // A protocol 2 stream, without frames and with one-byte memo indices.
        QTest::newRow("protocol 2, no frames, BINPUT") << hex("80 02 5D 71 00 28 5D 71 01 28") + t("q") + hex("71 02")
                + t("a") + hex("71 03") + t("0") + hex("71 04 68 04") + t("")
                + hex("71 05 65 65 2E") << Deck{a};
        QTest::newRow("FRAME hints anywhere, even wrong") << P4
                + hex("95 01 00 00 00 00 00 00 00 5D 94 95 00 00 00 00 00 00 00 00 28") + cardA
                + hex("95 02 00 00 00 00 00 00 00 65 2E") << Deck{a};
        QTest::newRow("single APPENDs and empty batches")
            << P4 + "](e]" + t("q") + "a(" + t("a") + t("0") + "e" + t("0") + "a(e" + t("") + "aa." << Deck{a};
        QTest::newRow("BINUNICODE and BINUNICODE8 for short texts") << P4 + "]](" + hex("58 01 00 00 00 71")
                + hex("8D 01 00 00 00 00 00 00 00 61") + t("0") + t("0") + t("")
                + "ea." << Deck{card(QStringLiteral("q"), QStringLiteral("a"))};
        // The memo slot stored after the question is overwritten when the answer is stored in it,
        // so the later fetch of that slot gives "a" as the picture path.
        QTest::newRow("memo indices out of order, overwritten")
            << P4 + "]" + hex("72 00 00 01 00") + "(](" + t("q") + hex("71 07") + t("a") + hex("71 07") + t("0")
                + "\x94" + hex("6A 02 00 00 00") + hex("68 07") + "ee."
            << Deck{card(QStringLiteral("q"), QStringLiteral("a"), QStringLiteral("0"), QStringLiteral("0"),
                   QStringLiteral("a"))};
        // The first card's list is memoized while still empty and filled later through the memo,
        // so both places in the deck show the full card.
        QTest::newRow("a list shared through the memo changes everywhere") << P4 + "]\x94(]\x94(e" + hex("68 01") + "("
                + t("q") + t("a") + t("0") + t("0") + t("") + "ee." << Deck{a, a};
        // Index -1 assigns to the last item, as in Python, replacing the second card with the
        // first one fetched from the memo.
        QTest::newRow("SETITEM onto a list by negative index, as CPython") << P4 + "](" + cardA + "]\x94(" + t("x")
                + t("y") + t("1") + t("1") + t("") + "ee" + hex("4A FF FF FF FF 68 00")
                + "s." << Deck{a, a};
        // True serves as index 1, since Python treats booleans as integers, so the second card is
        // replaced.
        QTest::newRow("SETITEM onto a list with True as index")
            << P4 + "](" + cardA + cardA + "e" + hex("88") + "](" + t("z") + t("z") + t("9") + t("9") + t("") + "e"
                + "s."
            << Deck{a, card(QStringLiteral("z"), QStringLiteral("z"), QStringLiteral("9"), QStringLiteral("9"))};
        // STOP takes the top value, and the text below it is dropped.
        QTest::newRow("items below the top at STOP are dropped") << P4 + "]" + t("x") + "](" + cardA + "e." << Deck{a};
        // A MARK never closed, below the deck, holds nothing: many of them
        // cost no more than one.
        QTest::newRow("an extra MARK before the deck") << P4 + "(](" + cardA + "e." << Deck{a};
        QTest::newRow("1,000,000 MARKs before the deck")
            << P4 + QByteArray(1000000, '(') + "](" + cardA + "e." << Deck{a};
    }
    void accepted()
    {
        QFETCH(QByteArray, stream);
        QFETCH(Deck, expected);
        Deck deck;
        QString error;
        // readDeck, the general reader and the fast path, both at once and in pieces, must all
        // give the expected deck.
        QVERIFY2(objectstream::readDeck(stream, deck, error), qPrintable(error));
        QVERIFY2(deckDifference(deck, expected).isEmpty(), qPrintable(deckDifference(deck, expected)));
        Deck general;
        error = generalReading(stream, general);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(general == expected);
        const QString disagreement = fastPathDisagreement(stream);
        QVERIFY2(disagreement.isEmpty(), qPrintable(disagreement));

        // CPython loads the stream and compares it with the expected deck written as a literal.
        QString failure;
        const QByteArray verdict = runPython(QStringLiteral("import sys, pickle\n"
                                                            "print(pickle.loads(open(sys.argv[1], 'rb').read()) == "
                                                            "eval(open(sys.argv[2], encoding='utf-8').read()))\n"),
            {writeFile(stream), writeFile(pyDeck(expected).toUtf8())}, failure);
        QVERIFY2(!verdict.isNull(), qPrintable(failure));
        QCOMPARE(verdict.trimmed(), QByteArray("True"));
    }

    // Duplicate keys keep their first place and take the last value.
    void settingsDuplicateKeys()
    {
        // "a" is set to an integer, then "b" to True, then "a" again to a text; the map keeps "a"
        // first, with the value "x", its kind changing from integer to text.
        const QByteArray stream = P4 + "}(" + t("a") + hex("4B 01") + t("b") + "\x88" + t("a") + t("x") + "u.";
        SettingsMap map;
        QString error;
        QVERIFY2(objectstream::readSettings(stream, map, error), qPrintable(error));
        QVERIFY(map == settings({{QStringLiteral("a"), QStringLiteral("x")}, {QStringLiteral("b"), true}}));
    }
};

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(ObjectStreamTest)
#include "ObjectStreamTest.moc"
