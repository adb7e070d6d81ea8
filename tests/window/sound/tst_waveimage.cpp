/*
 * Feeds hand-built RIFF images to ParseWaveImage and checks which ones it accepts and where it
 * finds the samples. A table gives each image with its expected verdict, format, data offset and
 * data size, and one test body runs once per row. Two more tests cut a good image at every shorter
 * length and pass a null pointer. Images are copied into buffers of their own before parsing, and
 * the results point into those buffers.
 */
#include "WaveFixtures.h"
#include "WaveImage.h"

#include <QTest>

using wave::Chunk;
using wave::Format;
using wave::Riff;

class TestWaveImage : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void everyTruncationIsRejected();
    void nullImageIsRejected();
};

void TestWaveImage::parse_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("dataOffset");
    QTest::addColumn<int>("dataSize");

    const QByteArray bytes100(100, '\x80');
    const QByteArray fmt8 = Format(1, 11025, 8);
    const QByteArray fmt16 = Format(1, 16000, 16);
    const QByteArray data100 = Chunk("data", bytes100);

    // The RIFF header takes 12 bytes, the fmt chunk 8 + 16 and the data chunk's header 8, so the
    // samples start at 12 + 24 + 8 = 44.
    QTest::newRow("8-bit mono") << Riff(fmt8 + data100) << true << 11025 << 1 << 8 << 44 << 100;
    QTest::newRow("16-bit mono") << Riff(fmt16 + data100) << true << 16000 << 1 << 16 << 44 << 100;
    // A 16-bit stereo frame is 4 bytes: 103 bytes hold 25 whole frames, so 100 bytes count and the
    // last 3 are dropped.
    QTest::newRow("16-bit stereo keeps whole frames only")
        << Riff(Format(2, 22050, 16) + Chunk("data", QByteArray(103, '\0'))) << true << 22050 << 2
        << 16 << 44 << 100;
    // Five bytes of content take a pad byte, so the chunk fills 8 + 5 + 1 = 14 bytes and moves the
    // samples from 44 to 58.
    QTest::newRow("odd-sized LIST chunk before data is skipped")
        << Riff(fmt8 + Chunk("LIST", "INFOx") + data100) << true << 11025 << 1 << 8 << 58 << 100;
    QTest::newRow("data before fmt")
        << Riff(data100 + fmt16) << true << 16000 << 1 << 16 << 20 << 100;
    // The fmt content is 18 bytes instead of 16, which puts the samples at 46.
    QTest::newRow("longer fmt chunk with extension bytes")
        << Riff(Chunk("fmt ", Format(1, 8000, 8).mid(8) + QByteArray(2, 0)) + data100) << true
        << 8000 << 1 << 8 << 46 << 100;
    QTest::newRow("RIFF size beyond the image, chunks whole")
        << Riff(fmt8 + data100).replace(4, 4, wave::Le(0xfffffff0u, 4)) << true << 11025 << 1 << 8
        << 44 << 100;

    // Fills the columns of rejected rows; parse() returns before it looks at them.
    const int no = 0;
    QTest::newRow("data size larger than the image")
        << Riff(fmt8 + Chunk("data", bytes100, 1000)) << false << no << no << no << no << no;
    // The RIFF size counts from byte 8, so 40 ends the form at byte 48, while the samples run from
    // 44 to 144.
    QTest::newRow("data past the RIFF size") << Riff(fmt8 + data100).replace(4, 4, wave::Le(40, 4))
                                             << false << no << no << no << no << no;
    QTest::newRow("wrong RIFF magic")
        << Riff(fmt8 + data100, "WAVE", "RIFX") << false << no << no << no << no << no;
    QTest::newRow("wrong form type")
        << Riff(fmt8 + data100, "AVI ") << false << no << no << no << no << no;
    QTest::newRow("non-PCM format (IEEE float)")
        << Riff(Format(1, 16000, 16, 3) + data100) << false << no << no << no << no << no;
    QTest::newRow("24-bit PCM") << Riff(Format(1, 16000, 24) + Chunk("data", QByteArray(99, 0)))
                                << false << no << no << no << no << no;
    QTest::newRow("three channels")
        << Riff(Format(3, 16000, 8) + data100) << false << no << no << no << no << no;
    QTest::newRow("zero sample rate")
        << Riff(Format(1, 0, 8) + data100) << false << no << no << no << no << no;
    // 14 bytes of content end just before the bits-per-sample field.
    QTest::newRow("fmt chunk too short")
        << Riff(Chunk("fmt ", fmt8.mid(8, 14)) + data100) << false << no << no << no << no << no;
    QTest::newRow("no data chunk") << Riff(fmt8) << false << no << no << no << no << no;
    QTest::newRow("no fmt chunk") << Riff(data100) << false << no << no << no << no << no;
    QTest::newRow("truncated header")
        << Riff(fmt8 + data100).left(11) << false << no << no << no << no << no;
}

void TestWaveImage::parse()
{
    QFETCH(QByteArray, image);
    QFETCH(bool, valid);
    const auto buffer = wave::Exact(image);
    const auto parsed = ParseWaveImage(buffer.data(), buffer.size());
    // A mismatch leaves the test here, so an empty result is not dereferenced below.
    QCOMPARE(parsed.has_value(), valid);
    if (!valid)
        return;
    QTEST(int(parsed->sampleRate), "rate");
    QTEST(int(parsed->channels), "channels");
    QTEST(int(parsed->bitsPerSample), "bits");
    // The result points into the buffer, so the difference is the offset and the buffer must
    // outlive it.
    QTEST(int(parsed->data - buffer.data()), "dataOffset");
    QTEST(int(parsed->dataSize), "dataSize");
}

// However the image is cut short, the data chunk no longer fits and nothing past the
// cut is read (the buffer is exactly the cut length).
void TestWaveImage::everyTruncationIsRejected()
{
    const QByteArray image =
        Riff(Format(1, 11025, 8) + Chunk("LIST", "INFOx") + Chunk("data", QByteArray(20, '\x80')));
    // The uncut image must parse, or the loop would pass for a reason other than the cut.
    QVERIFY(ParseWaveImage(wave::Exact(image).data(), image.size()));
    for (int length = 0; length < image.size(); ++length) {
        const auto cut = wave::Exact(image.left(length));
        QVERIFY2(!ParseWaveImage(cut.data(), cut.size()), qPrintable(QString::number(length)));
    }
}

void TestWaveImage::nullImageIsRejected()
{
    // The size is not zero, so the pointer itself has to be checked.
    QVERIFY(!ParseWaveImage(nullptr, 1000));
}

QTEST_APPLESS_MAIN(TestWaveImage)
#include "tst_waveimage.moc"
