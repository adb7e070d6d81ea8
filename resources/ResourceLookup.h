#pragma once

#include <QByteArrayView>
#include <QIcon>
#include <QImage>
#include <QStringView>

// Finds the pictures, sounds and icon built into the executable. Names and types are
// matched without regard to case, as in "yes", "YES" or "Yes".
namespace resources {

// The stored bytes of type/name ("WAVE", "right"), pointing into the executable's data;
// empty when missing.
QByteArrayView StoredBytes(QStringView name, QStringView type);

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
