#include "core/WideSum.h"

#include <QtTest>

#include <cstring>
#include <limits>

class WideSumTest : public QObject {
    Q_OBJECT

private slots:
    void agreesWith128BitSums();
};

// Every pair of edge values, against the compiler's 128-bit integer: the
// sign, and the double to the last bit (sums past 2^53 round, and must
// round once, as the 128-bit sum converted does), and the sum stopped at the
// 64-bit ends.
void WideSumTest::agreesWith128BitSums()
{
#ifndef __SIZEOF_INT128__
    QSKIP("no 128-bit integer to compare with");
#else
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    constexpr qint64 least = std::numeric_limits<qint64>::min();
    constexpr qint64 p53 = qint64(1) << 53;
    const qint64 edges[] = {least, least + 1, -p53 - 1, -p53, -1, 0, 1, 2, p53 - 1, p53, p53 + 1, p53 + 3, most / 2,
        most / 2 + 1, most - 1, most};
    for (qint64 a : edges) {
        for (qint64 b : edges) {
            const __int128 sum = __int128(a) + b;
            const int sign = (sum > 0) - (sum < 0);
            const QByteArray pair = QByteArray::number(a) + " + " + QByteArray::number(b);
            QVERIFY2(WideSum::sign(a, b) == sign, pair.constData());
            const double expected = double(sum);
            const double got = WideSum::toDouble(a, b);
            QVERIFY2(std::memcmp(&got, &expected, sizeof got) == 0,
                pair + " gives " + QByteArray::number(got, 'g', 17) + ", not " + QByteArray::number(expected, 'g', 17));
            const __int128 saturated = sum > most ? most : sum < least ? least : sum;
            QVERIFY2(WideSum::saturatingAdd(a, b) == qint64(saturated), pair.constData());
        }
    }
#endif
}

QTEST_GUILESS_MAIN(WideSumTest)
#include "WideSumTest.moc"
