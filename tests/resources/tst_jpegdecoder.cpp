/*
 * Runs the Qt-facing JPEG decoder on one good picture and on a table of damaged ones. The embedded
 * background serves both: it is decoded as stored, and several bad inputs are made by cutting it
 * or overwriting bytes in it. Qt Test calls the `_data` slot first and then runs the matching test
 * once per row. A failed decode has to give a null image and an error text together.
 */
#include "JpegDecoder.h"
#include "ResourceLookup.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

QByteArray Background()
{
    return resources::BackgroundJpeg().toByteArray();
}

// The background with `count` bytes of its entropy-coded data replaced by seeded noise.
QByteArray WithNoiseInScan(int at, int count)
{
    QByteArray jpeg = Background();
    QRandomGenerator noise(7);
    // The range must lie inside the file. The caller starts at the middle and writes 400 bytes,
    // which fits any picture of 800 bytes or more.
    for (int i = at; i < at + count; ++i)
        jpeg[i] = char(noise.bounded(256));
    return jpeg;
}

} // namespace

class TestJpegDecoder : public QObject
{
    Q_OBJECT
private slots:
    void decodesTheBackground();
    void reportsBadInputAsError_data();
    void reportsBadInputAsError();
};

void TestJpegDecoder::decodesTheBackground()
{
    const resources::JpegImage decoded = resources::DecodeJpeg(resources::BackgroundJpeg());
    QVERIFY2(decoded.ok(), qPrintable(decoded.error));
    QVERIFY(decoded.error.isEmpty());
    QCOMPARE(decoded.image.size(), QSize(400, 300));
    QCOMPARE(decoded.image.format(), QImage::Format_RGB888);
    // JPEG is lossy, so the test compares channels with each other instead of expecting exact
    // colours.
    const QColor sky = decoded.image.pixelColor(200, 5);
    QVERIFY2(sky.blue() > sky.red() + 20, "the top should be sky blue");
    const QColor grass = decoded.image.pixelColor(10, 230);
    QVERIFY2(grass.green() > grass.red() && grass.green() > grass.blue(), "the meadow is green");
}

void TestJpegDecoder::reportsBadInputAsError_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    const QByteArray good = Background();
    QByteArray noise(4096, '\0');
    QRandomGenerator random(11);
    for (char& c : noise)
        c = char(random.bounded(256));
    QByteArray zeroHeight = good;
    const qsizetype sof = good.indexOf("\xff\xc0");
    // Without a match `indexOf` gives -1, and the writes below would land on bytes 4 to 7 of the
    // file instead of the frame header.
    QVERIFY(sof > 0);
    zeroHeight[sof + 5] = 0;
    zeroHeight[sof + 6] = 0;
    QByteArray huge = good;
    // Height is at offset 5 and width at 7, both high byte first: 0xea, 0x60 is 0xea60 = 60000.
    for (int at : {5, 7}) {
        huge[sof + at] = char(0xea);
        huge[sof + at + 1] = char(0x60);
    }

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("random bytes") << noise;
    QTest::newRow("random bytes after a start marker") << QByteArray("\xff\xd8", 2) + noise;
    QTest::newRow("cut inside the headers") << good.left(120);
    QTest::newRow("cut halfway through the picture") << good.left(good.size() / 2);
    QTest::newRow("cut just before the end marker") << good.left(good.size() - 2);
    QTest::newRow("zero height in the frame header") << zeroHeight;
    QTest::newRow("60000 x 60000 in the frame header") << huge;
    QTest::newRow("noise in the picture data") << WithNoiseInScan(good.size() / 2, 400);
}

void TestJpegDecoder::reportsBadInputAsError()
{
    QFETCH(QByteArray, jpeg);
    const resources::JpegImage decoded = resources::DecodeJpeg(jpeg);
    QVERIFY(!decoded.ok());
    QVERIFY(decoded.image.isNull());
    QVERIFY(!decoded.error.isEmpty());
}

QTEST_APPLESS_MAIN(TestJpegDecoder)
#include "tst_jpegdecoder.moc"
