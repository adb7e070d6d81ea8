#pragma once

#include <cstddef>
#include <optional>

// A RIFF WAVE image that sits in memory: its PCM format and where its samples are.
// The samples are not copied; they point into the image.
struct WaveImage
{
    unsigned sampleRate = 0;
    unsigned channels = 0;      // 1 or 2
    unsigned bitsPerSample = 0; // 8 (unsigned) or 16 (signed, little-endian)
    const unsigned char* data = nullptr;
    std::size_t dataSize = 0; // whole frames only
};

// Reads the image's fmt and data chunks, skipping any other chunk. Never reads past
// image + maxSize; gives std::nullopt for anything it cannot play (not RIFF WAVE, not
// 8/16-bit PCM with 1 or 2 channels, missing or truncated chunks).
std::optional<WaveImage> ParseWaveImage(const unsigned char* image, std::size_t maxSize);
