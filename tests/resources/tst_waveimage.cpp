/*
 * Tests the WAVE parser on images assembled in memory. Le writes the numbers, Chunk puts a header
 * on a body, Format builds the fmt chunk from both, and Riff adds the outer header. Exact copies
 * the result into a buffer with no spare bytes for ParseWaveImage. A readable image must give its
 * format and a pointer to the samples inside that buffer; a damaged, unsupported or cut one must
 * give an empty optional.
 */
#include "WaveImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Builds RIFF WAVE images byte by byte.
std::string Le(std::uint32_t value, int bytes)
{
    std::string out;
    // Lowest byte first, as RIFF stores numbers: 11025 is 0x2B11, so four bytes come out as 11 2B
    // 00 00.
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xff);
    return out;
}

// A chunk with its header; odd bodies get the pad byte RIFF asks for.
std::string Chunk(const char* id, const std::string& body, std::int64_t statedSize = -1)
{
    // A negative statedSize means the body's real size; another value lets a test state a false
    // one.
    std::string out =
        std::string(id, 4) +
        Le(std::uint32_t(statedSize < 0 ? std::int64_t(body.size()) : statedSize), 4) + body;
    // The pad is not counted in the size field: INFOx states 5 but takes 8 + 5 + 1 = 14 bytes,
    // moving the samples from offset 44 to 58.
    if (body.size() % 2)
        out += '\0';
    return out;
}

std::string Format(int channels, int rate, int bits, int tag = 1)
{
    const int blockAlign = channels * bits / 8;
    return Chunk("fmt ", Le(tag, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * blockAlign, 4) +
                             Le(blockAlign, 2) + Le(bits, 2));
}

std::string Riff(const std::string& chunks, const char* form = "WAVE", const char* magic = "RIFF")
{
    // The size leaves out the first 8 bytes but counts the form type, hence the 4.
    return std::string(magic, 4) + Le(std::uint32_t(chunks.size() + 4), 4) + std::string(form, 4) +
           chunks;
}

std::string WithRiffSize(std::string image, std::uint32_t size)
{
    return image.replace(4, 4, Le(size, 4));
}

// The image as a buffer of exactly its own size, so any read past it is a real overrun.
std::vector<unsigned char> Exact(const std::string& image)
{
    return {image.begin(), image.end()};
}

struct Readable
{
    const char* what;
    std::string image;
    unsigned rate, channels, bits;
    std::ptrdiff_t dataOffset;
    std::size_t dataSize;
};

const std::string bytes100(100, '\x80');
const std::string fmt8 = Format(1, 11025, 8);
const std::string fmt16 = Format(1, 16000, 16);
const std::string data100 = Chunk("data", bytes100);

} // namespace

TEST(WaveImage, ReadsFormatAndFindsTheSamplesInPlace)
{
    // Offsets count from the start of the image: 12 bytes of RIFF header, 24 of fmt chunk and 8 of
    // data header give 44. A 16-bit stereo frame is 4 bytes, so 103 bytes hold 25 whole frames, or
    // 100 bytes.
    const Readable cases[] = {
        {"8-bit mono", Riff(fmt8 + data100), 11025, 1, 8, 44, 100},
        {"16-bit mono", Riff(fmt16 + data100), 16000, 1, 16, 44, 100},
        {"16-bit stereo keeps whole frames only",
         Riff(Format(2, 22050, 16) + Chunk("data", std::string(103, '\0'))), 22050, 2, 16, 44, 100},
        {"odd-sized LIST chunk before data is skipped",
         Riff(fmt8 + Chunk("LIST", "INFOx") + data100), 11025, 1, 8, 58, 100},
        {"data before fmt", Riff(data100 + fmt16), 16000, 1, 16, 20, 100},
        {"longer fmt chunk with extension bytes",
         Riff(Chunk("fmt ", Format(1, 8000, 8).substr(8) + std::string(2, '\0')) + data100), 8000,
         1, 8, 46, 100},
        {"RIFF size beyond the image, chunks whole",
         WithRiffSize(Riff(fmt8 + data100), 0xfffffff0u), 11025, 1, 8, 44, 100},
    };
    for (const Readable& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<unsigned char> buffer = Exact(c.image);
        const std::optional<WaveImage> wave = ParseWaveImage(buffer.data(), buffer.size());
        ASSERT_TRUE(wave);
        EXPECT_EQ(wave->sampleRate, c.rate);
        EXPECT_EQ(wave->channels, c.channels);
        EXPECT_EQ(wave->bitsPerSample, c.bits);
        EXPECT_EQ(wave->data - buffer.data(), c.dataOffset);
        EXPECT_EQ(wave->dataSize, c.dataSize);
    }
}

TEST(WaveImage, RefusesWhatItCannotPlay)
{
    // A RIFF size of 40 ends at byte 48, four bytes into the samples. The 99 bytes of 24-bit data
    // are 33 whole frames, so no partial frame can cause that refusal.
    const std::pair<const char*, std::string> cases[] = {
        {"data size larger than the image", Riff(fmt8 + Chunk("data", bytes100, 1000))},
        {"data past the RIFF size", WithRiffSize(Riff(fmt8 + data100), 40)},
        {"wrong RIFF magic", Riff(fmt8 + data100, "WAVE", "RIFX")},
        {"wrong form type", Riff(fmt8 + data100, "AVI ")},
        {"non-PCM format (IEEE float)", Riff(Format(1, 16000, 16, 3) + data100)},
        {"24-bit PCM", Riff(Format(1, 16000, 24) + Chunk("data", std::string(99, '\0')))},
        {"three channels", Riff(Format(3, 16000, 8) + data100)},
        {"zero sample rate", Riff(Format(1, 0, 8) + data100)},
        {"fmt chunk too short", Riff(Chunk("fmt ", fmt8.substr(8, 14)) + data100)},
        {"no data chunk", Riff(fmt8)},
        {"no fmt chunk", Riff(data100)},
        {"truncated header", Riff(fmt8 + data100).substr(0, 11)},
    };
    for (const auto& [what, image] : cases) {
        SCOPED_TRACE(what);
        const std::vector<unsigned char> buffer = Exact(image);
        EXPECT_FALSE(ParseWaveImage(buffer.data(), buffer.size()));
    }
}

// However the image is cut short, the data chunk no longer fits and nothing past the
// cut is read (the buffer is exactly the cut length).
TEST(WaveImage, RefusesEveryTruncation)
{
    // The final data chunk has an even size and so no pad byte; with one, cutting just the pad
    // would leave the samples whole.
    const std::string image =
        Riff(Format(1, 11025, 8) + Chunk("LIST", "INFOx") + Chunk("data", std::string(20, '\x80')));
    ASSERT_TRUE(ParseWaveImage(Exact(image).data(), image.size()));
    for (std::size_t length = 0; length < image.size(); ++length) {
        const std::vector<unsigned char> cut = Exact(image.substr(0, length));
        EXPECT_FALSE(ParseWaveImage(cut.data(), cut.size())) << "cut to " << length;
    }
}

TEST(WaveImage, RefusesANullImage)
{
    // The size is not zero, so the refusal has to come from the pointer.
    EXPECT_FALSE(ParseWaveImage(nullptr, 1000));
}
