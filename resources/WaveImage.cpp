/*
 * Walks the chunks of a RIFF WAVE image in memory, remembers the first fmt and the first data
 * chunk, and checks the format once the walk is over. The two may therefore come in either order.
 * The result points into the caller's image, which must outlive it.
 */
#include "WaveImage.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t riffHeaderSize = 12;
constexpr std::size_t chunkHeaderSize = 8;
constexpr std::size_t pcmFormatSize = 16;
constexpr unsigned pcmFormatTag = 1;
constexpr unsigned highestRate = 384000;

// Builds the value from the highest byte down, whatever the machine's byte order or the pointer's
// alignment: the bytes 0x10 0x00 give 16.
std::uint32_t ReadLe(const unsigned char* p, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

bool HasTag(const unsigned char* p, const char* tag)
{
    return std::memcmp(p, tag, 4) == 0;
}

struct Chunk
{
    const unsigned char* body = nullptr;
    std::size_t size = 0;
};

// Fills the format fields from a fmt chunk; false when it is not playable PCM.
bool ReadFormat(Chunk fmt, WaveImage& wave)
{
    if (fmt.size < pcmFormatSize || ReadLe(fmt.body, 2) != pcmFormatTag)
        return false;
    wave.channels = ReadLe(fmt.body + 2, 2);
    wave.sampleRate = ReadLe(fmt.body + 4, 4);
    wave.bitsPerSample = ReadLe(fmt.body + 14, 2);
    return (wave.channels == 1 || wave.channels == 2) &&
           (wave.bitsPerSample == 8 || wave.bitsPerSample == 16) && wave.sampleRate > 0 &&
           wave.sampleRate <= highestRate;
}

} // namespace

std::optional<WaveImage> ParseWaveImage(const unsigned char* image, std::size_t maxSize)
{
    if (!image || maxSize < riffHeaderSize || !HasTag(image, "RIFF") || !HasTag(image + 8, "WAVE"))
        return std::nullopt;
    // The RIFF size may overstate the image; never look past either bound.
    const std::size_t riffEnd = std::size_t{ReadLe(image + 4, 4)} + chunkHeaderSize;
    // The RIFF size leaves out its own tag and size field, hence the 8 added to it above.
    const std::size_t end = riffEnd < maxSize ? riffEnd : maxSize;

    Chunk fmt, data;
    bool haveFmt = false, haveData = false;
    for (std::size_t pos = riffHeaderSize; pos + chunkHeaderSize <= end;) {
        const unsigned char* header = image + pos;
        const std::size_t size = ReadLe(header + 4, 4);
        // The loop condition guarantees pos + 8 <= end, so this subtraction cannot wrap. Comparing
        // against the remaining room also avoids adding an unchecked size to pos.
        if (size > end - pos - chunkHeaderSize)
            return std::nullopt;
        const Chunk chunk{header + chunkHeaderSize, size};
        if (HasTag(header, "fmt ") && !haveFmt) {
            fmt = chunk;
            haveFmt = true;
        } else if (HasTag(header, "data") && !haveData) {
            data = chunk;
            haveData = true;
        }
        pos += chunkHeaderSize + size + (size & 1); // chunks are padded to even lengths
    }

    WaveImage wave;
    if (!haveFmt || !haveData || !ReadFormat(fmt, wave))
        return std::nullopt;
    // ReadFormat has accepted the format by now, so a frame is 1, 2 or 4 bytes and never 0 in the
    // remainder below. With 16-bit stereo, 1003 data bytes are cut to 1000.
    const std::size_t frameSize = wave.channels * wave.bitsPerSample / 8;
    wave.data = data.body;
    wave.dataSize = data.size - data.size % frameSize;
    return wave;
}
