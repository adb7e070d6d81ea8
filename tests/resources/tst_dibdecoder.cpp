/*
 * Checks the decoding of palette bitmaps held in memory without a file header. SmallDib builds a
 * valid 64-byte picture, and the tests decode it as it is or after changing single header fields,
 * replacing its rows or cutting it short. Good input is compared pixel by pixel, while malformed
 * input must give a null image.
 */
#include "DibDecoder.h"

#include <QTest>
#include <QtEndian>

namespace {

// A 3 x 2 four-bit DIB: palette black, red, green, blue; top row red green blue, bottom row
// blue green red, stored bottom-up.
QByteArray SmallDib()
{
    // The header takes 40 bytes: its size at 0, width at 4, height at 8, planes at 12, bits a
    // pixel at 14, image size at 20 and colours at 32.
    QByteArray dib(40, '\0');
    auto put32 = [&dib](int at, quint32 v) { qToLittleEndian(v, dib.data() + at); };
    put32(0, 40);
    put32(4, 3);
    put32(8, 2);
    qToLittleEndian<quint16>(1, dib.data() + 12);
    qToLittleEndian<quint16>(4, dib.data() + 14);
    put32(20, 8);
    put32(32, 4);
    // Each entry is blue, green, red and a zero byte, so ff in the third byte is red. The four
    // entries end at byte 56, where the rows start.
    const char palette[] = {0, 0, 0, 0, 0, 0, '\xff', 0, 0, '\xff', 0, 0, '\xff', 0, 0, 0};
    dib.append(palette, sizeof palette);
    // The high half of a byte is the left pixel: 32 10 gives indices 3, 2, 1. Three pixels fill 12
    // bits, and each row is padded to four bytes.
    dib.append(QByteArray::fromHex("32100000")); // bottom row: blue, green, red
    dib.append(QByteArray::fromHex("12300000")); // top row: red, green, blue
    return dib;
}

void Put32(QByteArray& dib, int at, quint32 value)
{
    // Overwrites four bytes in place, so at + 4 must not pass the end of dib.
    qToLittleEndian(value, dib.data() + at);
}

void Put16(QByteArray& dib, int at, quint16 value)
{
    qToLittleEndian(value, dib.data() + at);
}

const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255);

} // namespace

class TestDibDecoder : public QObject
{
    Q_OBJECT
private slots:
    void readsRowsBottomUp();
    void readsRowsTopDownWhenHeightIsNegative();
    void readsOneAndEightBitRows_data();
    void readsOneAndEightBitRows();
    void rejectsMalformed_data();
    void rejectsMalformed();
};

void TestDibDecoder::readsRowsBottomUp()
{
    const QImage image = resources::DecodePaletteDib(SmallDib());
    QCOMPARE(image.size(), QSize(3, 2));
    QCOMPARE(image.pixel(0, 0), red);
    QCOMPARE(image.pixel(1, 0), green);
    QCOMPARE(image.pixel(2, 0), blue);
    QCOMPARE(image.pixel(0, 1), blue);
    QCOMPARE(image.pixel(2, 1), red);
}

void TestDibDecoder::readsRowsTopDownWhenHeightIsNegative()
{
    QByteArray dib = SmallDib();
    // A negative height means that the first stored row is the top one, so the picture turns
    // upside down.
    Put32(dib, 8, quint32(-2));
    const QImage image = resources::DecodePaletteDib(dib);
    QCOMPARE(image.size(), QSize(3, 2));
    QCOMPARE(image.pixel(0, 0), blue);
    QCOMPARE(image.pixel(0, 1), red);
}

void TestDibDecoder::readsOneAndEightBitRows_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<QByteArray>("bottomRow");
    QTest::addColumn<QByteArray>("topRow");
    // Nine pixels a row, so one-bit rows use two bytes and eight-bit rows need padding.
    QTest::newRow("1 bit") << 1 << QByteArray::fromHex("80800000")
                           << QByteArray::fromHex("00800000");
    // Index 1 stands at x = 0 and x = 8 in the bottom row and only at x = 8 in the top row, which
    // also tests the pixel past the first eight.
    QTest::newRow("8 bit") << 8 << QByteArray::fromHex("010000000000000001000000")
                           << QByteArray::fromHex("000000000000000001000000");
}

void TestDibDecoder::readsOneAndEightBitRows()
{
    QFETCH(int, bits);
    QFETCH(QByteArray, bottomRow);
    QFETCH(QByteArray, topRow);
    // Keeps only the header, with its height of 2 and its image size of 8. The 8-bit rows take 2 *
    // 12 = 24 bytes, so the decoder can't rely on that size field.
    QByteArray dib = SmallDib().left(40);
    Put32(dib, 4, 9);
    Put16(dib, 14, quint16(bits));
    Put32(dib, 32, 2);
    dib.append(QByteArray::fromHex("ffffff000000ff00")); // white, red
    dib.append(bottomRow).append(topRow);
    const QImage image = resources::DecodePaletteDib(dib);
    QCOMPARE(image.size(), QSize(9, 2));
    QCOMPARE(image.pixel(0, 1), red);
    QCOMPARE(image.pixel(0, 0), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(8, 0), red);
    QCOMPARE(image.pixel(8, 1), red);
}

void TestDibDecoder::rejectsMalformed_data()
{
    QTest::addColumn<QByteArray>("dib");
    const QByteArray good = SmallDib();
    auto with32 = [&good](int at, quint32 v) {
        // The copy detaches when it is written to, so good stays valid for the next row.
        QByteArray dib = good;
        Put32(dib, at, v);
        return dib;
    };
    auto with16 = [&good](int at, quint16 v) {
        QByteArray dib = good;
        Put16(dib, at, v);
        return dib;
    };
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("header cut short") << good.left(39);
    // The palette needs bytes 40 to 55, so a cut at 50 falls inside it.
    QTest::newRow("palette cut short") << good.left(50);
    QTest::newRow("last row cut short") << good.left(good.size() - 1);
    QTest::newRow("header size below 40") << with32(0, 12);
    QTest::newRow("header size past the end") << with32(0, 4000);
    QTest::newRow("zero width") << with32(4, 0);
    QTest::newRow("negative width") << with32(4, quint32(-3));
    QTest::newRow("zero height") << with32(8, 0);
    QTest::newRow("width that overflows the row size") << with32(4, 0x7fffffff);
    QTest::newRow("height beyond the data") << with32(8, 100000);
    QTest::newRow("two planes") << with16(12, 2);
    QTest::newRow("24 bits a pixel") << with16(14, 24);
    QTest::newRow("run-length compressed") << with32(16, 2);
    QTest::newRow("more colours than four bits allow") << with32(32, 17);
    // Three colours end the palette at byte 52, so the rows would begin with the old blue entry,
    // whose ff gives index 15.
    QTest::newRow("pixel past the palette") << with32(32, 3);
}

void TestDibDecoder::rejectsMalformed()
{
    QFETCH(QByteArray, dib);
    QVERIFY(resources::DecodePaletteDib(dib).isNull());
}

// The test class is defined in a .cpp file, so its moc output has to be included here, after the
// class.
QTEST_APPLESS_MAIN(TestDibDecoder)
#include "tst_dibdecoder.moc"
