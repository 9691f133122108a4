/*
 * Runs each available path of reversing bytes over slices of one fixed source, with one data row
 * per path. Every run writes into a fresh buffer filled with a marker and compares the whole
 * buffer with std::reverse_copy's, so wrong bytes and stray writes inside it show up in the same
 * comparison.
 */
#include "bytereversal.h"

#include <QTest>

#include <algorithm>
#include <vector>

// Every path of reversing bytes that this CPU runs gives std::reverse_copy's bytes, and writes
// nothing past either end: for runs shorter than a block, every length of tail after whole
// blocks, and runs that start anywhere in memory.
class TestByteReversal : public QObject
{
    Q_OBJECT

private slots:
    void everyPathAsReverseCopy_data();
    void everyPathAsReverseCopy();
};

Q_DECLARE_METATYPE(const ByteReversal::Path *)

void TestByteReversal::everyPathAsReverseCopy_data()
{
    QTest::addColumn<const ByteReversal::Path *>("path");
    for (const ByteReversal::Path *path : ByteReversal::availablePaths())
        QTest::addRow("%s", path->name) << path;
}

void TestByteReversal::everyPathAsReverseCopy()
{
    QFETCH(const ByteReversal::Path *, path);
    constexpr int longest = 700;
    std::vector<std::uint8_t> source(longest + 64);
    // The multiplier is odd, so i * 151 takes 256 different values modulo 256 before it repeats.
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = std::uint8_t(i * 151 + 7); // no byte repeats within 256

    constexpr std::uint8_t untouched = 0x5a;
    for (int from : { 0, 1, 5 }) {
        for (int to : { 0, 3 }) {
            // Every count from 0 to 100, then steps of 101: 201, 302 and so on up to 605.
            for (int count = 0; count <= longest; count = count < 100 ? count + 1 : count + 101) {
                const std::uint8_t *first = source.data() + from;
                // One spare byte follows the run and `to` bytes precede it: with to 3 and count
                // 10, bytes 0 to 2 and 13 of the 14 must keep the marker.
                std::vector<std::uint8_t> out(std::size_t(to + count) + 1, untouched);
                path->reverseCopy(first, first + count, out.data() + to);
                std::vector<std::uint8_t> expected(std::size_t(to + count) + 1, untouched);
                std::reverse_copy(first, first + count, expected.data() + to);
                if (out != expected) {
                    const auto wrong = std::mismatch(out.begin(), out.end(), expected.begin());
                    QFAIL(qPrintable(QString("source offset %1, output offset %2, %3 bytes: byte "
                                             "%4 is %5, not %6")
                                         .arg(from)
                                         .arg(to)
                                         .arg(count)
                                         .arg(wrong.first - out.begin())
                                         .arg(*wrong.first)
                                         .arg(*wrong.second)));
                }
            }
        }
    }
}

QTEST_APPLESS_MAIN(TestByteReversal)
#include "tst_bytereversal.moc"
