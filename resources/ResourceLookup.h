#pragma once

#include "Pixels.h"
#include "SharpPictures.h"
#include "StoredResources.h"

#include <QIcon>
#include <QImage>

#include <string_view>

// The stored pictures, sounds and icon as the Qt window takes them. Names and types are
// matched without regard to case, as in "yes", "YES" or "Yes".
namespace resources {

// The pixels as an RGB32 QImage (ARGB32 when some pixel is not opaque), which keeps their
// rows; null when empty.
QImage ToQImage(Pixels pixels);

// The image's pixels, rows top down; empty for a null image.
Pixels ToPixels(const QImage& image);

// Bitmap resource ("yes", "no") stored as a DIB without file header -> QImage; a null QImage
// when missing or malformed.
QImage LoadStandardBitmap(std::string_view name);

// A complete bitmap file stored under name and type ("light", "bmp") -> QImage; null when
// missing or malformed.
QImage LoadBitmapFile(std::string_view name, std::string_view type);

// Pointer to the first byte of the whole RIFF WAVE image of name/type ("right", "WAVE") inside
// the executable, valid for the process's life; nullptr when missing.
const unsigned char* FindSound(std::string_view name, std::string_view type);

// Size in bytes of that image, 0 when missing.
qsizetype SoundSize(std::string_view name, std::string_view type);

// The question area's background, decoded by libjpeg; null when missing or malformed.
QImage BackgroundPicture();

// The "出题" button's 24 x 24 ARGB glyph.
QImage ButtonGlyph();

// The "出题" button's glyph as an icon 24 pixels big, with its 2x and 3x versions for
// denser screens.
QIcon ButtonGlyphIcon();

// The program's icon with every image of its icon file, 16 to 256 pixels, which the icon
// reduces smoothly for the sizes between; needs a QGuiApplication.
QIcon ProgramIcon();

// The picture for a screen of `ratio` device pixels per pixel, shown `shown` pixels big:
// the stored picture PictureFor names, reduced smoothly to `shown` times `ratio` device
// pixels, with that devicePixelRatio. Null up to a ratio of 1, where the 1x pictures are
// drawn as they always were, and when the picture is missing or malformed.
QImage SharpPicture(Picture picture, QSize shown, qreal ratio);

} // namespace resources
