#include "ResourceLookup.h"

#include "BitmapReader.h"
#include "LibJpegDecoder.h"

#include <QBuffer>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace resources {

namespace {

QImage ImageFromStream(Bytes bytes, const char* format)
{
    if (bytes.empty())
        return {};
    QByteArray view = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              qsizetype(bytes.size()));
    QBuffer stream(&view);
    stream.open(QIODevice::ReadOnly);
    QImageReader reader(&stream, format);
    // The format is known: asking every image plugin whether it reads it instead would load
    // all of them (0.1 MiB and a millisecond before the first paint).
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

using PixelRows = std::vector<std::uint32_t>;

void FreeRows(void* rows)
{
    std::unique_ptr<PixelRows>(static_cast<PixelRows*>(rows));
}

bool IsPng(Bytes image)
{
    constexpr unsigned char png[] = {0x89, 'P', 'N', 'G'};
    return image.size() > 24 && std::equal(png, png + 4, image.begin());
}

// The width of an icon file's image: a PNG's from its header, a DIB's from its own.
int IconImageSide(Bytes image)
{
    const auto at = [&](std::size_t i) { return int(image[i]); };
    if (IsPng(image))
        return at(16) << 24 | at(17) << 16 | at(18) << 8 | at(19);
    return image.size() >= 40 ? at(4) | at(5) << 8 | at(6) << 16 | at(7) << 24 : 0;
}

struct IconImage
{
    Bytes bytes;
    int side = 0;
    QImage decoded; // once asked for
};

// The program's icon from the images of its icon file, each decoded when first asked for;
// a size between them is the next larger one reduced smoothly. It lists the sizes up to
// 64: the window manager takes those at 100 %, and decoding the 256-pixel image before the
// first paint cost start-up 3 ms; a denser screen asks for the larger sizes it needs.
class IconFileEngine final : public QIconEngine
{
public:
    explicit IconFileEngine(std::shared_ptr<std::vector<IconImage>> images)
        : images_(std::move(images))
    {
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1);
    }

    // QIcon asks for the size in device pixels, and sets the pixel ratio itself.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal) override
    {
        const int wanted = std::max(size.width(), size.height());
        if (wanted <= 0)
            return {};
        auto image = std::find_if(images_->begin(), images_->end(),
                                  [wanted](const IconImage& i) { return i.side >= wanted; });
        if (image == images_->end())
            image = std::prev(images_->end());
        if (image->decoded.isNull())
            image->decoded = IsPng(image->bytes) ? ImageFromStream(image->bytes, "PNG")
                                                 : ToQImage(ReadIconImage(image->bytes));
        return QPixmap::fromImage(image->side == wanted || image->decoded.isNull()
                                      ? image->decoded
                                      : image->decoded.scaled(wanted, wanted, Qt::IgnoreAspectRatio,
                                                              Qt::SmoothTransformation));
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatio() : 1;
        QPixmap pixmap = scaledPixmap((QSizeF(rect.size()) * scale).toSize(), mode, state, scale);
        pixmap.setDevicePixelRatio(scale);
        painter->drawPixmap(rect, pixmap);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int largest = images_->back().side;
        return size.boundedTo({largest, largest});
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const IconImage& image : *images_)
            if (image.side <= 64)
                sizes << QSize(image.side, image.side);
        return sizes;
    }

    QIconEngine* clone() const override { return new IconFileEngine(images_); }

private:
    std::shared_ptr<std::vector<IconImage>> images_;
};

} // namespace

QImage ToQImage(Pixels pixels)
{
    if (pixels.empty())
        return {};
    const bool opaque = std::all_of(pixels.argb.cbegin(), pixels.argb.cend(),
                                    [](std::uint32_t p) { return p >> 24 == 0xff; });
    // The image takes the rows over instead of copying them (half a megabyte for the
    // background) and frees them with itself.
    auto rows = std::make_unique<PixelRows>(std::move(pixels.argb));
    QImage image(reinterpret_cast<uchar*>(rows->data()), pixels.width, pixels.height,
                 qsizetype(pixels.width) * qsizetype(sizeof(std::uint32_t)),
                 opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32, FreeRows, rows.get());
    if (image.isNull())
        return {};
    rows.release();
    return image;
}

Pixels ToPixels(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    Pixels pixels{argb.width(), argb.height(), {}};
    pixels.argb.reserve(std::size_t(argb.width()) * std::size_t(argb.height()));
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        pixels.argb.insert(pixels.argb.end(), line, line + argb.width());
    }
    return pixels;
}

QImage LoadStandardBitmap(std::string_view name)
{
    return ToQImage(ReadDib(StoredBytes(name, names::BitmapType)));
}

QImage LoadBitmapFile(std::string_view name, std::string_view type)
{
    return ToQImage(ReadBitmapFile(StoredBytes(name, type)));
}

const unsigned char* FindSound(std::string_view name, std::string_view type)
{
    const Bytes bytes = StoredBytes(name, type);
    return bytes.empty() ? nullptr : bytes.data();
}

qsizetype SoundSize(std::string_view name, std::string_view type)
{
    return qsizetype(StoredBytes(name, type).size());
}

QImage BackgroundPicture()
{
    return ToQImage(
        LibJpegDecoder().Decode(StoredBytes(names::Background, names::JpegType)).pixels);
}

QImage ButtonGlyph()
{
    return ImageFromStream(StoredBytes(names::Glyph, names::PngType), "PNG")
        .convertToFormat(QImage::Format_ARGB32);
}

QIcon ButtonGlyphIcon()
{
    QIcon icon(QPixmap::fromImage(ButtonGlyph()));
    // Sized in device pixels, as the 1x one: for a scale between them the icon reduces the
    // next larger one smoothly, where pictures that carried their pixel ratio would make it
    // enlarge the next smaller one.
    for (const double ratio : {2.0, 3.0}) {
        QImage sharp = SharpPicture(Picture::Glyph, QSize(24, 24), ratio);
        sharp.setDevicePixelRatio(1);
        if (!sharp.isNull())
            icon.addPixmap(QPixmap::fromImage(sharp));
    }
    return icon;
}

QIcon ProgramIcon()
{
    auto images = std::make_shared<std::vector<IconImage>>();
    for (const Bytes image : IconFileImages(StoredBytes(names::Program, names::IconType)))
        if (const int side = IconImageSide(image); side > 0)
            images->push_back({image, side, {}});
    if (images->empty())
        return {};
    std::sort(images->begin(), images->end(),
              [](const IconImage& a, const IconImage& b) { return a.side < b.side; });
    return QIcon(new IconFileEngine(std::move(images)));
}

QImage SharpPicture(Picture picture, QSize shown, qreal ratio)
{
    if (ratio <= 1 || shown.isEmpty())
        return {};
    const StoredPicture stored = PictureFor(picture, ratio);
    const Bytes bytes = StoredBytes(stored.name, stored.type);
    const QImage source =
        stored.type == names::JpegType
            ? ToQImage(LibJpegDecoder().Decode(bytes).pixels)
            : ImageFromStream(bytes, "PNG").convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (source.isNull())
        return {};
    const QSize device = (QSizeF(shown) * ratio).toSize();
    QImage sharp = source.size() == device
                       ? source
                       : source.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    sharp.setDevicePixelRatio(ratio);
    return sharp;
}

} // namespace resources
