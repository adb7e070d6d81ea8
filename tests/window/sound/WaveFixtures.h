#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cmath>
#include <numbers>
#include <vector>

// Builds RIFF WAVE images for the sound tests.
namespace wave {

inline QByteArray Le(quint32 value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xff));
    return out;
}

// A chunk with its header; odd bodies get the pad byte RIFF asks for.
inline QByteArray Chunk(const char* id, const QByteArray& body, qint64 statedSize = -1)
{
    QByteArray out = QByteArray(id, 4) + Le(statedSize < 0 ? body.size() : statedSize, 4) + body;
    if (body.size() % 2)
        out.append('\0');
    return out;
}

inline QByteArray Format(int channels, int rate, int bits, int tag = 1)
{
    const int blockAlign = channels * bits / 8;
    return Chunk("fmt ", Le(tag, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * blockAlign, 4) +
                             Le(blockAlign, 2) + Le(bits, 2));
}

inline QByteArray Riff(const QByteArray& chunks, const char* form = "WAVE",
                       const char* magic = "RIFF")
{
    return QByteArray(magic, 4) + Le(chunks.size() + 4, 4) + QByteArray(form, 4) + chunks;
}

// A sine tone of `dataBytes` sample bytes, mono, starting at phase zero. With an
// `edgeHz` its first and last 20 ms sound at that pitch instead, to show both ends.
inline QByteArray Tone(int rate, int bits, int dataBytes, double hz, double edgeHz = 0)
{
    QByteArray samples;
    const int count = dataBytes / (bits / 8);
    for (int i = 0; i < count; ++i) {
        const bool edge = edgeHz > 0 && (i < rate / 50 || i >= count - rate / 50);
        const double s = std::sin(2 * std::numbers::pi * (edge ? edgeHz : hz) * i / rate);
        if (bits == 8)
            samples.append(char(128 + std::lround(100 * s)));
        else
            samples.append(Le(quint16(qint16(std::lround(20000 * s))), 2));
    }
    return Riff(Format(1, rate, bits) + Chunk("data", samples));
}

// The image as a buffer of exactly its own size, so any read past it is a real overrun.
inline std::vector<unsigned char> Exact(const QByteArray& image)
{
    return {image.begin(), image.end()};
}

} // namespace wave
