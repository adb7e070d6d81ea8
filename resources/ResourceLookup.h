#pragma once

#include "Pixels.h"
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

// The program's icon; needs a QGuiApplication.
QIcon ProgramIcon();

} // namespace resources
