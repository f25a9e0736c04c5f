// The strict UTF-8 decoder: valid text decodes as Qt's own decoder decodes
// it, into a buffer of exactly its size; each kind of invalid sequence is
// refused. Both wherever the sequence falls among runs of ASCII, which are
// widened many bytes at a time.

#include "core/Utf8.h"

#include <QtTest>

class Utf8Test : public QObject {
    Q_OBJECT

private slots:
    void validText()
    {
        const QByteArray sequences[] = {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xC2\x80", "\xEF\xBF\xBF",
            "\xF4\x8F\xBF\xBF", "\xE0\xA0\x80", "\xF0\x90\x80\x80"};
        for (const QByteArray& sequence : sequences) {
            for (int before = 0; before <= 40; ++before) {
                for (int after : {0, 1, 15, 16, 17, 40}) {
                    const QByteArray bytes = QByteArray(before, 'a') + sequence + QByteArray(after, 'b') + sequence;
                    QString text;
                    QVERIFY(Utf8::decodeUtf8(bytes.constData(), std::size_t(bytes.size()), text));
                    QCOMPARE(text, QString::fromUtf8(bytes));
                    QCOMPARE(text.capacity(), text.size());
                }
            }
        }
    }

    void invalidText()
    {
        const QByteArray sequences[] = {
            "\x80", // a stray continuation byte
            "\xC0\xAF", // overlong forms
            "\xE0\x80\xAF",
            "\xF0\x80\x80\xAF",
            "\xED\xA0\x80", // an encoded surrogate
            "\xF4\x90\x80\x80", // beyond U+10FFFF
            "\xF5\x80\x80\x80",
            "\xFF",
            "\xC3\x61", // a lead followed by "a", not by its continuations
            "\xE2\x82\x61",
            "\xF0\x9F\x98\x61",
        };
        for (const QByteArray& sequence : sequences) {
            for (int before = 0; before <= 40; ++before) {
                for (const QByteArray& after : {QByteArray(), QByteArray(20, 'b')}) {
                    const QByteArray bytes = QByteArray(before, 'a') + sequence + after;
                    QString text;
                    QVERIFY2(!Utf8::decodeUtf8(bytes.constData(), std::size_t(bytes.size()), text),
                        bytes.toHex(' ').constData());
                }
            }
        }
        // A sequence cut short by the end of the text.
        for (const QByteArray& whole : {QByteArray("\xE2\x82\xAC"), QByteArray("\xF0\x9F\x98\x80")}) {
            for (int cut = 1; cut < whole.size(); ++cut) {
                const QByteArray bytes = QByteArray(17, 'a') + whole.chopped(cut);
                QString text;
                QVERIFY(!Utf8::decodeUtf8(bytes.constData(), std::size_t(bytes.size()), text));
            }
        }
    }
};

QTEST_GUILESS_MAIN(Utf8Test)
#include "Utf8Test.moc"
