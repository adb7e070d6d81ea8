#pragma once

#include <QByteArrayView>
#include <QIcon>
#include <QImage>
#include <QStringView>

#include <functional>
#include <optional>

// Finds the pictures, sounds and icon built into the executable. Names and types are
// matched without regard to case, as in "yes", "YES" or "Yes".
namespace resources {

// The stored bytes of type/name ("WAVE", "right"), pointing into the executable's data;
// empty when missing.
QByteArrayView StoredBytes(QStringView name, QStringView type);

// Stands in for the built-in bytes of some resources (tests make a picture go missing or
// arrive cut short); it gets name and type as asked for and returns std::nullopt to keep
// the built-in bytes. An empty function restores the plain lookup.
using StoredBytesOverride =
    std::function<std::optional<QByteArrayView>(QStringView name, QStringView type)>;
void SetStoredBytesOverride(StoredBytesOverride override);

// Bitmap resource ("yes", "no") stored as a DIB without file header -> QImage; a null QImage
// when missing or malformed.
QImage LoadStandardBitmap(QStringView name);

// A complete bitmap file stored under name and type ("light", "bmp"), read through a read-only
// stream -> QImage; null when missing or malformed.
QImage LoadBitmapFile(QStringView name, QStringView type);

// Pointer to the first byte of the whole RIFF WAVE image of name/type ("right", "WAVE") inside
// the executable, valid for the process's life; nullptr when missing.
const unsigned char* FindSound(QStringView name, QStringView type);

// Size in bytes of that image, 0 when missing.
qsizetype SoundSize(QStringView name, QStringView type);

// The JPEG bytes of the question area's background.
QByteArrayView BackgroundJpeg();

// The "出题" button's 24 x 24 ARGB glyph.
QImage ButtonGlyph();

// The program's icon; needs a QGuiApplication.
QIcon ProgramIcon();

} // namespace resources
