#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

namespace resources {

struct JpegImage
{
    QImage image;
    QString error;
    bool ok() const { return !image.isNull(); }
};

// Decodes JPEG bytes with libjpeg into an RGB888 QImage. Every libjpeg error, and any warning
// about corrupt or truncated data, comes back as an error text instead.
JpegImage DecodeJpeg(QByteArrayView data);

} // namespace resources
