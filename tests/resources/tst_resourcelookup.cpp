/*
 * Checks the embedded resources from raw bytes up to finished pictures. The tests first read the
 * stored headers at fixed offsets, so a wrong asset shows up as such, and then compare what the
 * loaders make of the same entry. Names are tried in several letter cases, and unknown names or
 * path tricks have to find nothing. The icon and the sharp pictures are also compared with the
 * asset files on disk, which the build locates through `TOLVI_ASSETS_DIR`.
 */
#include "ResourceLookup.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QResource>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// The stored bytes as Qt's view, so the checks can read them with Qt's helpers.
QByteArrayView Stored(const QString& name, const QString& type)
{
    // `bytes` is gone when the function returns, so the view relies on the stored data itself
    // staying in place.
    const resources::Bytes bytes = resources::StoredBytes(name.toStdString(), type.toStdString());
    return QByteArrayView(bytes.data(), qsizetype(bytes.size()));
}

quint32 U32(QByteArrayView bytes, qsizetype at)
{
    // Nothing checks `at` against the size. The tests compare the total size or the leading bytes
    // before they read fields.
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

quint16 U16(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.data() + at);
}

// Segment markers of a JPEG up to its first scan.
QList<uchar> JpegMarkers(QByteArrayView jpeg)
{
    QList<uchar> markers;
    // Starts after the two-byte start marker, which has no length field.
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xff) {
        const uchar marker = uchar(jpeg[at + 1]);
        markers.append(marker);
        // Compressed data follows the scan header without a length of its own, so walking on by
        // lengths would go astray here.
        if (marker == 0xda)
            break;
        // The length is big-endian and counts its own two bytes but not the marker's. A segment at
        // 2 with length 16 puts the next one at 2 + 2 + 16 = 20.
        at += 2 + qFromBigEndian<quint16>(jpeg.data() + at + 2);
    }
    return markers;
}

} // namespace

class TestResourceLookup : public QObject
{
    Q_OBJECT
private slots:
    void standardBitmaps_data();
    void standardBitmaps();
    void lightBitmapFile_data();
    void lightBitmapFile();
    void bitmapFileRefusesAHeaderlessDib();
    void sounds_data();
    void sounds();
    void missingNamesFindNothing_data();
    void missingNamesFindNothing();
    void backgroundIsABaselineColourJpeg();
    void backgroundPicture();
    void picturesFromPixels();
    void buttonGlyph();
    void programIcon();
    void sharpPictures_data();
    void sharpPictures();
};

void TestResourceLookup::standardBitmaps_data()
{
    // The spellings differ in case because the lookup must ignore it.
    QTest::addColumn<QString>("name");
    QTest::newRow("yes") << "yes";
    QTest::newRow("YES") << "YES";
    QTest::newRow("no") << "no";
    QTest::newRow("No") << "No";
}

void TestResourceLookup::standardBitmaps()
{
    QFETCH(QString, name);
    const QByteArrayView dib = Stored(name, "bitmap");
    // A 40-byte header, 16 palette entries of 4 bytes and 80 rows of 40 bytes: 40 + 64 + 3200 =
    // 3304.
    QCOMPARE(dib.size(), 3304);
    QCOMPARE(U32(dib, 0), 40u);        // header size
    QCOMPARE(qint32(U32(dib, 4)), 80); // width
    QCOMPARE(qint32(U32(dib, 8)), 80); // height, rows stored bottom-up
    QCOMPARE(U16(dib, 12), 1);         // planes
    QCOMPARE(U16(dib, 14), 4);         // bits a pixel
    QCOMPARE(U32(dib, 16), 0u);        // not compressed

    const QImage image = resources::LoadStandardBitmap(name.toStdString());
    QCOMPARE(image.size(), QSize(80, 80));
    QCOMPARE(image.format(), QImage::Format_RGB32);
    // The feedback box takes its see-through colour from here.
    QCOMPARE(image.pixel(0, 79), qRgb(255, 255, 255));
    for (int x = 0; x < 80; ++x)
        QCOMPARE(image.pixel(x, 79), qRgb(255, 255, 255));
    // Both sides are booleans: the centre pixel must be red for the cross and must not be red for
    // the tick, whose strokes miss it.
    QCOMPARE(image.pixel(40, 40) == qRgb(255, 0, 0), name.compare(u"no", Qt::CaseInsensitive) == 0);
    int red = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x)
            red += image.pixel(x, y) == qRgb(255, 0, 0);
    QVERIFY2(red > 600, "the mark should be bold");
}

void TestResourceLookup::lightBitmapFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::newRow("light/bmp") << "light"
                               << "bmp";
    QTest::newRow("LIGHT/BMP") << "LIGHT"
                               << "BMP";
    QTest::newRow("Light/Bmp") << "Light"
                               << "Bmp";
}

void TestResourceLookup::lightBitmapFile()
{
    QFETCH(QString, name);
    QFETCH(QString, type);
    const QByteArrayView bmp = Stored(name, type);
    // A row of 26 pixels takes 78 bytes and is padded to 80, so the file is 54 + 32 * 80 = 2614
    // bytes.
    QCOMPARE(bmp.size(), 2614);
    QVERIFY(bmp.startsWith("BM"));
    QCOMPARE(U32(bmp, 2), 2614u); // file size
    QCOMPARE(U32(bmp, 10), 54u);  // pixel offset
    QCOMPARE(U32(bmp, 14), 40u);  // info header size
    QCOMPARE(U16(bmp, 28), 24);   // bits a pixel

    const QImage image = resources::LoadBitmapFile(name.toStdString(), type.toStdString());
    QCOMPARE(image.size(), QSize(26, 32));
    QCOMPARE(image.format(), QImage::Format_RGB32);
    QCOMPARE(image.pixel(0, 0), qRgb(255, 255, 255));
    const QColor glass = image.pixelColor(5, 13);
    QVERIFY2(glass.red() > 200 && glass.green() > 150 && glass.blue() < 150, "yellow glass");
}

void TestResourceLookup::bitmapFileRefusesAHeaderlessDib()
{
    // Shows that the entry exists, so the null image below comes from the missing "BM" file header
    // and not from a failed lookup.
    QVERIFY(!resources::StoredBytes("yes", "bitmap").empty());
    QVERIFY(resources::LoadBitmapFile("yes", "bitmap").isNull());
}

void TestResourceLookup::sounds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("dataSize");
    // Each total is the 44-byte WAV header plus the samples: 44 + 11036 = 11080 here, and 44 +
    // 27390 = 27434 for "wrong".
    QTest::newRow("right") << "right"
                           << "WAVE" << 11080 << 11025 << 8 << 11036;
    QTest::newRow("RIGHT/wave") << "RIGHT"
                                << "wave" << 11080 << 11025 << 8 << 11036;
    QTest::newRow("wrong") << "wrong"
                           << "WAVE" << 27434 << 16000 << 16 << 27390;
    QTest::newRow("Wrong/Wave") << "Wrong"
                                << "Wave" << 27434 << 16000 << 16 << 27390;
}

void TestResourceLookup::sounds()
{
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(int, size);
    QFETCH(int, rate);
    QFETCH(int, bits);
    QFETCH(int, dataSize);

    // A pointer straight into the resource is usable as a WAV only if the entry is stored
    // uncompressed. Resource paths are case-sensitive, hence the upper-case name.
    QCOMPARE(QResource(QStringLiteral(":/WAVE/") + name.toUpper()).compressionAlgorithm(),
             QResource::NoCompression);
    const unsigned char* sound = resources::FindSound(name.toStdString(), type.toStdString());
    QVERIFY(sound);
    // The same bytes, not a copy.
    QCOMPARE(resources::FindSound(name.toLower().toStdString(), type.toStdString()), sound);
    QCOMPARE(resources::SoundSize(name.toStdString(), type.toStdString()), size);

    const QByteArrayView wav(sound, size);
    QVERIFY(wav.startsWith("RIFF"));
    // The RIFF length leaves out the tag and the length field itself: 11080 - 8 = 11072.
    QCOMPARE(U32(wav, 4), quint32(size - 8));
    QCOMPARE(wav.sliced(8, 8), "WAVEfmt ");
    QCOMPARE(U16(wav, 20), 1); // PCM
    QCOMPARE(U16(wav, 22), 1); // mono
    QCOMPARE(int(U32(wav, 24)), rate);
    // For "wrong" this is 16000 * 16 / 8 = 32000; for "right", with 8 bits, it equals the rate.
    QCOMPARE(int(U32(wav, 28)), rate * bits / 8); // bytes a second
    QCOMPARE(U16(wav, 32), bits / 8);             // block align
    QCOMPARE(int(U16(wav, 34)), bits);
    QCOMPARE(wav.sliced(36, 4), "data");
    QCOMPARE(int(U32(wav, 40)), dataSize);
}

void TestResourceLookup::missingNamesFindNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::newRow("unknown name") << "maybe"
                                  << "WAVE";
    QTest::newRow("unknown type") << "right"
                                  << "MIDI";
    // Joined up as a path, this row names a directory and the next two lead back to the real
    // WAVE/RIGHT, so a lookup that merely pasted type and name together could find them.
    QTest::newRow("the folder of a type") << "."
                                          << "WAVE";
    QTest::newRow("path in the name") << "../WAVE/RIGHT"
                                      << "WAVE";
    QTest::newRow("path in the type") << "RIGHT"
                                      << "x/../WAVE";
}

void TestResourceLookup::missingNamesFindNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, type);
    const std::string n = name.toStdString(), t = type.toStdString();
    QVERIFY(resources::StoredBytes(n, t).empty());
    QCOMPARE(resources::FindSound(n, t), nullptr);
    QCOMPARE(resources::SoundSize(n, t), 0);
    QVERIFY(resources::LoadBitmapFile(n, t).isNull());
    // This loader takes no type, so the name alone has to fail. "right" exists, but as a sound and
    // not as a bitmap.
    QVERIFY(resources::LoadStandardBitmap(n).isNull());
}

void TestResourceLookup::backgroundIsABaselineColourJpeg()
{
    const QByteArrayView jpeg = Stored("background", "jpeg");
    QVERIFY2(jpeg.size() >= 40000 && jpeg.size() <= 48000,
             qPrintable(QString::number(jpeg.size())));
    QVERIFY(jpeg.startsWith("\xff\xd8"));
    const QList<uchar> markers = JpegMarkers(jpeg);
    QVERIFY(markers.contains(0xc0));  // baseline frame
    QVERIFY(!markers.contains(0xc2)); // not progressive
    // `JpegMarkers` also stops at damaged or cut data; ending on 0xda shows that it walked through
    // the headers properly.
    QCOMPARE(markers.last(), 0xda);   // the scan was reached
    // Can't be -1, because the baseline marker was found above.
    const qsizetype sof = jpeg.toByteArray().indexOf("\xff\xc0");
    // Marker, length and precision take 2 + 2 + 1 bytes, so the height is at 5, followed by the
    // width at 7.
    QCOMPARE(qFromBigEndian<quint16>(jpeg.data() + sof + 5), 300);
    QCOMPARE(qFromBigEndian<quint16>(jpeg.data() + sof + 7), 400);
    QCOMPARE(int(jpeg[sof + 9]), 3); // Y, Cb, Cr
}

void TestResourceLookup::backgroundPicture()
{
    const QImage image = resources::BackgroundPicture();
    QCOMPARE(image.size(), QSize(400, 300));
    QCOMPARE(image.format(), QImage::Format_RGB32);
    const QColor sky = image.pixelColor(200, 5);
    QVERIFY2(sky.blue() > sky.red() + 20, "the top should be sky blue");
}

void TestResourceLookup::picturesFromPixels()
{
    // Every alpha is 0xff here and the result is RGB32. One pixel below that, as in `seeThrough`,
    // calls for ARGB32.
    const resources::Pixels opaque{2, 1, {0xffff0000, 0xff0000ff}};
    const QImage rgb = resources::ToQImage(opaque);
    QCOMPARE(rgb.format(), QImage::Format_RGB32);
    QCOMPARE(rgb.size(), QSize(2, 1));
    QCOMPARE(rgb.pixel(0, 0), qRgb(255, 0, 0));
    QCOMPARE(rgb.pixel(1, 0), qRgb(0, 0, 255));

    const resources::Pixels seeThrough{1, 2, {0xff00ff00, 0x00000000}};
    const QImage argb = resources::ToQImage(seeThrough);
    QCOMPARE(argb.format(), QImage::Format_ARGB32);
    QCOMPARE(argb.pixel(0, 0), qRgba(0, 255, 0, 255));
    QCOMPARE(qAlpha(argb.pixel(0, 1)), 0);

    QVERIFY(resources::ToQImage(resources::Pixels()).isNull());

    // And back: any format gives 0xAARRGGBB rows.
    QImage rgb16(2, 1, QImage::Format_RGB16);
    // Pure red and pure blue survive the 5-6-5 bits of RGB16 exactly, since a full 31 expands to
    // 255; other shades could come back changed.
    rgb16.setPixel(0, 0, qRgb(255, 0, 0));
    rgb16.setPixel(1, 0, qRgb(0, 0, 255));
    const resources::Pixels back = resources::ToPixels(rgb16);
    QCOMPARE(back.width, 2);
    QCOMPARE(back.height, 1);
    QVERIFY(back.argb == opaque.argb);
    QCOMPARE(resources::ToPixels(argb).argb, seeThrough.argb);
    QVERIFY(resources::ToPixels(QImage()).empty());
}

void TestResourceLookup::buttonGlyph()
{
    const QImage glyph = resources::ButtonGlyph();
    QCOMPARE(glyph.size(), QSize(24, 24));
    QCOMPARE(glyph.format(), QImage::Format_ARGB32);
    QCOMPARE(qAlpha(glyph.pixel(0, 23)), 0);
    QCOMPARE(qAlpha(glyph.pixel(12, 12)), 255);
}

QByteArray AssetFile(const char* name)
{
    QFile file(QStringLiteral(TOLVI_ASSETS_DIR "/") + QLatin1String(name));
    // A missing file gives an empty array, which the size check in `programIcon` reports.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestResourceLookup::programIcon()
{
    // program.ico's one image, 32 x 32 in 16 colours, byte for byte and first, then the
    // other sizes.
    const QByteArrayView ico = Stored("mainicon", "icon");
    const QByteArray small = AssetFile("program.ico");
    QCOMPARE(small.size(), 766);
    QCOMPARE(U16(ico, 2), 1); // an icon
    QCOMPARE(U16(ico, 4), 8); // with eight images
    // 32 x 32, 16 colours, 4 bits a pixel, as program.ico
    QCOMPARE(ico.sliced(6, 8), QByteArrayView(small).sliced(6, 8));
    // Directory entries are 16 bytes long and start at 6, with the data size at +8 and the offset
    // at +12. In a file with one image the data begins at 6 + 16 = 22, which leaves 744 of the 766
    // bytes.
    QCOMPARE(ico.sliced(U32(ico, 6 + 12), U32(ico, 6 + 8)), QByteArrayView(small).sliced(22));
    QList<int> sizes;
    // The width has one byte, and the ICO format writes 256 as 0.
    for (int i = 0; i < 8; ++i)
        sizes << (uchar(ico[6 + 16 * i]) ? uchar(ico[6 + 16 * i]) : 256);
    QCOMPARE(sizes, (QList<int>{32, 16, 20, 24, 40, 48, 64, 256}));

    const QIcon icon = resources::ProgramIcon();
    QVERIFY(!icon.isNull());
    // The 256-pixel image is not listed, although the pixmap requests below do deliver that size.
    QCOMPARE(icon.availableSizes(),
             (QList<QSize>{{16, 16}, {20, 20}, {24, 24}, {32, 32}, {40, 40}, {48, 48}, {64, 64}}));
    // Every size up to 256; those between the images reduced from the next larger one.
    for (const int size : {16, 28, 64, 96, 128, 256})
        QCOMPARE(icon.pixmap(size, size).size(), QSize(size, size));
    const QImage largest = icon.pixmap(256, 256).toImage();
    // At 200 % the 64-pixel icon is the 256-pixel image reduced, not the 64-pixel one enlarged.
    const QPixmap dense = icon.pixmap(QSize(64, 64), 2.0);
    // 64 x 64 at ratio 2 is 128 x 128 real pixels, the size `largest` is scaled to for comparison.
    QCOMPARE(dense.devicePixelRatio(), 2.0);
    const QImage shown = dense.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage reduced = largest.scaled(128, 128, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(shown.size(), reduced.size());
    int worst = 0; // rounding apart: scaled before or after premultiplying
    // Takes the largest difference over the four 8-bit channels of each pixel, so a single bad
    // pixel can't hide in an average.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            for (int shift : {0, 8, 16, 24})
                worst = std::max(worst, std::abs(int((shown.pixel(x, y) >> shift) & 0xff) -
                                                 int((reduced.pixel(x, y) >> shift) & 0xff)));
    QVERIFY2(worst <= 2, qPrintable(QString::number(worst)));
    const QImage image = icon.pixmap(32, 32).toImage();
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);    // rounded corner
    QCOMPARE(qAlpha(image.pixel(16, 4)), 255); // the tile
    // The larger ones are drawn at their size: the corner's edge is soft, one step wide.
    const QImage large = icon.pixmap(256, 256).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(large.size(), QSize(256, 256));
    // The tile has a clear margin: its top edge lies somewhere between rows 2 and 12.
    QCOMPARE(qAlpha(large.pixel(128, 2)), 0);
    QCOMPARE(qAlpha(large.pixel(128, 12)), 255);

    // Pixel for pixel what Qt's own icon reader makes of program.ico.
    QByteArray bytes = small;
    // The buffer works on `bytes` by pointer, so the array has to outlive the reader. It is a
    // separate copy because `small` is const.
    QBuffer buffer(&bytes);
    const QImage reference = QImageReader(&buffer, "ICO").read();
    QVERIFY(!reference.isNull());
    // Both sides go to the same format first, as QImage's comparison would otherwise depend on how
    // each was stored.
    QCOMPARE(image.convertToFormat(QImage::Format_ARGB32),
             reference.convertToFormat(QImage::Format_ARGB32));
}

// Above 100 % each picture comes from the stored one for the scale, in the size it is shown
// at on that screen: as stored at 200 % and 300 %, reduced in between.
void TestResourceLookup::sharpPictures_data()
{
    QTest::addColumn<int>("picture");
    // `shown` is the size in logical pixels, which can differ from the 1x bitmap: the tick is 89 x
    // 81 here but 80 x 80 as a standard bitmap. Its stored files are 178 x 162 and 267 x 243.
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QString>("file");
    using resources::Picture;
    QTest::newRow("tick") << int(Picture::Yes) << QSize(89, 81) << "yes";
    QTest::newRow("cross") << int(Picture::No) << QSize(89, 81) << "no";
    QTest::newRow("bulb") << int(Picture::Light) << QSize(26, 32) << "light";
    QTest::newRow("background") << int(Picture::Background) << QSize(439, 319) << "background";
    QTest::newRow("glyph") << int(Picture::Glyph) << QSize(24, 24) << "glyph";
}

void TestResourceLookup::sharpPictures()
{
    QFETCH(int, picture);
    QFETCH(QSize, shown);
    QFETCH(QString, file);
    const auto which = resources::Picture(picture);
    // At 100 % there is no sharp picture, and a null image says so.
    QVERIFY(resources::SharpPicture(which, shown, 1.0).isNull());
    for (const qreal ratio : {1.25, 1.5, 2.0, 2.5, 3.0}) {
        const QImage sharp = resources::SharpPicture(which, shown, ratio);
        QCOMPARE(sharp.devicePixelRatio(), ratio);
        // `toSize` rounds to the nearest pixel: the bulb at 1.25 is 32.5 x 40 and becomes 33 x 40.
        QCOMPARE(sharp.size(), (QSizeF(shown) * ratio).toSize());
        // Ratios 1.25, 1.5 and 2 draw on the @2x file, 2.5 and 3 on the @3x one.
        const int factor = ratio <= 2 ? 2 : 3;
        const QString suffix = file == "background" ? "jpg" : "png";
        QImage stored(
            QStringLiteral(TOLVI_ASSETS_DIR "/sharp/%1@%2x.%3").arg(file).arg(factor).arg(suffix));
        // Also catches a file that could not be read, since a null image has size 0 x 0.
        QCOMPARE(stored.size(), shown * factor);
        // 2.0 and 3.0 are exact in floating point, so `==` is fine. In between, the picture is
        // reduced and just its size and ratio are checked.
        if (ratio == factor) {
            // The JPEG through libjpeg and Qt's reader may round differently.
            const QImage a = sharp.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const QImage b = stored.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            int worst = 0;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x)
                    for (int shift : {0, 8, 16, 24})
                        worst = std::max(worst, std::abs(int((a.pixel(x, y) >> shift) & 0xff) -
                                                         int((b.pixel(x, y) >> shift) & 0xff)));
            // PNG is lossless and has to match exactly; the JPEG may be off by up to 3 a channel.
            QVERIFY2(worst <= (suffix == "jpg" ? 3 : 0), qPrintable(QString::number(worst)));
        }
    }
}

// QIcon and QPixmap need a running GUI application, which this macro creates.
QTEST_MAIN(TestResourceLookup)
#include "tst_resourcelookup.moc"
