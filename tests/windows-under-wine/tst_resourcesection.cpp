// The resources built into the Windows executable, found as the program asks for them and
// compared byte for byte with the asset files they were made from.
#include "StoredResources.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace names = resources::names;

// Primary language 0x04 with sublanguage 0x02 shifted left by ten bits: 0x0804.
constexpr WORD chinesePrc = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);

std::vector<unsigned char> FileBytes(const std::string& path)
{
    // Binary mode keeps Windows from turning CR LF pairs into LF, which would spoil the byte
    // comparison. The check is an EXPECT because gtest's ASSERT macros need a function returning
    // void; a file that does not open is reported and comes back empty.
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<unsigned char> AssetBytes(const char* file)
{
    return FileBytes(std::string(TOLVI_ASSETS_DIR "/") + file);
}

std::vector<unsigned char> AsVector(resources::Bytes bytes)
{
    return {bytes.begin(), bytes.end()};
}

// The bytes of one resource in one language exactly; empty when it is not stored so.
std::vector<unsigned char> ResourceIn(const wchar_t* type, const wchar_t* name, WORD language)
{
    const HMODULE exe = GetModuleHandleW(nullptr);
    // The handle is the running executable's own, so the tests read the resources linked into the
    // test program itself.
    const HRSRC found = FindResourceExW(exe, type, name, language);
    if (!found)
        return {};
    // The locked pointer leads into the loaded module and needs no release. The length has to come
    // from SizeofResource, since nothing in the data marks its end.
    const auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(exe, found)));
    return {data, data + SizeofResource(exe, found)};
}

// One asset under both sets of keys: the narrow ones go to resources::StoredBytes, the wide ones
// straight to the Win32 lookup. typeId may be an integer in pointer form, as RT_BITMAP is, so it
// must not be read as text; nameId is text in every row, and the test names are made from it.
struct Stored
{
    std::string_view type; // as the program asks for it
    std::string_view name;
    const wchar_t* typeId; // as stored

    const wchar_t* nameId;
    const char* file;
};

class StoredResource : public testing::TestWithParam<Stored>
{
};

TEST_P(StoredResource, HoldsTheAssetFileUnderChinesePrc)
{
    const Stored& s = GetParam();
    const std::vector<unsigned char> file = AssetBytes(s.file);
    // Without this stop, an unreadable asset and a missing resource would both be empty and
    // compare equal.
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(AsVector(resources::StoredBytes(s.name, s.type)), file);
    EXPECT_EQ(ResourceIn(s.typeId, s.nameId, chinesePrc), file);
}

// RT_BITMAP data has no BITMAPFILEHEADER, so those two rows name .dib files, while the BMP type is
// the program's own and holds a whole .bmp file.
INSTANTIATE_TEST_SUITE_P(
    Assets, StoredResource,
    testing::Values(
        Stored{names::BitmapType, names::Yes, RT_BITMAP, L"YES", "yes.dib"},
        Stored{names::BitmapType, names::No, RT_BITMAP, L"NO", "no.dib"},
        Stored{names::BmpType, names::Light, L"BMP", L"LIGHT", "light.bmp"},
        Stored{names::WaveType, names::Right, L"WAVE", L"RIGHT", "right.wav"},
        Stored{names::WaveType, names::Wrong, L"WAVE", L"WRONG", "wrong.wav"},
        Stored{names::JpegType, names::Background, L"JPEG", L"BACKGROUND", "background.jpg"},
        Stored{names::PngType, names::Glyph, L"PNG", L"GLYPH", "glyph.png"},
        Stored{names::PngType, names::Yes2x, L"PNG", L"YES2X", "sharp/yes@2x.png"},
        Stored{names::PngType, names::No3x, L"PNG", L"NO3X", "sharp/no@3x.png"},
        Stored{names::PngType, names::Light2x, L"PNG", L"LIGHT2X", "sharp/light@2x.png"},
        Stored{names::JpegType, names::Background3x, L"JPEG", L"BACKGROUND3X",
               "sharp/background@3x.jpg"},
        Stored{names::PngType, names::Glyph2x, L"PNG", L"GLYPH2X", "sharp/glyph@2x.png"}),
    [](const testing::TestParamInfo<Stored>& info) {
        // Gtest accepts only ASCII letters, digits and underscores in a case name. The stored
        // names keep to these, so each wide character narrows to one char unchanged: L"YES2X"
        // becomes YES2X.
        return std::string(info.param.nameId, info.param.nameId + wcslen(info.param.nameId));
    });

TEST(StoredResources, MissingOnesComeBackEmpty)
{
    EXPECT_TRUE(resources::StoredBytes("nope", names::WaveType).empty());
    // Here the name exists but under the other bitmap type, and the next line tries the reverse: a
    // lookup must match type and name together.
    EXPECT_TRUE(resources::StoredBytes(names::Yes, names::BmpType).empty());
    EXPECT_TRUE(resources::StoredBytes(names::Light, names::BitmapType).empty());
}

TEST(StoredResources, StandardBitmapsLoadThroughTheSystemLoader)
{
    // Lower case on purpose or not, these find YES and NO, because Windows compares resource names
    // without regard to case.
    for (const wchar_t* name : {L"yes", L"no"}) {
        // With both sizes 0 and no LR_DEFAULTSIZE, the bitmap keeps its stored size, so the 80 x
        // 80 below is the resource's own. It is not loaded as shared, so it has to be deleted
        // here.
        const HANDLE bitmap =
            LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
        ASSERT_NE(bitmap, nullptr);
        BITMAP info{};
        GetObjectW(bitmap, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, 80);
        EXPECT_EQ(info.bmHeight, 80);
        DeleteObject(bitmap);
    }
}

// An icon group is the .ico file's directory with each image's file offset replaced by the
// ID of an icon resource holding that image. The file's first image is program.ico's one,
// 32 x 32 in 16 colours, byte for byte; every other size Windows asks for follows.
TEST(StoredResources, MainIconIsTheIconFileWithEverySize)
{
    const std::vector<unsigned char> ico = AssetBytes("desktop/program.ico");
    const std::vector<unsigned char> small = AssetBytes("program.ico");
    const std::vector<unsigned char> group = ResourceIn(RT_GROUP_ICON, L"MAINICON", chinesePrc);
    // A file has a 6-byte header and 16 bytes per directory entry, a group 14 bytes per entry: 134
    // and 118 bytes for eight images. These are ASSERTs because the loop indexes both buffers on
    // that assumption.
    ASSERT_GT(ico.size(), 6u + 16u * 8);
    ASSERT_EQ(group.size(), 6u + 14u * 8) << "eight images, as in the file";
    EXPECT_TRUE(std::equal(ico.begin(), ico.begin() + 6, group.begin()));
    std::vector<int> sizes;
    for (std::size_t i = 0; i < 8; ++i) {
        const std::size_t entry = 6 + 16 * i;
        const std::size_t stored = 6 + 14 * i;
        // Both entry forms share their first 12 bytes, from the width to the image size. After
        // them the file has a 4-byte offset, the group a 2-byte ID.
        EXPECT_TRUE(std::equal(ico.begin() + std::ptrdiff_t(entry),
                               ico.begin() + std::ptrdiff_t(entry + 12),
                               group.begin() + std::ptrdiff_t(stored)));
        WORD id = 0;
        DWORD offset = 0;
        DWORD size = 0;
        // Copied out rather than read through a cast pointer: the first entry's offset field, for
        // one, is at byte 18, which is not aligned for a DWORD.
        std::memcpy(&id, &group[stored + 12], sizeof id);
        std::memcpy(&size, &ico[entry + 8], sizeof size);
        std::memcpy(&offset, &ico[entry + 12], sizeof offset);
        ASSERT_LE(std::size_t(offset) + size, ico.size());
        const std::vector<unsigned char> image(ico.begin() + offset, ico.begin() + offset + size);
        EXPECT_EQ(ResourceIn(RT_ICON, MAKEINTRESOURCEW(id), chinesePrc), image);
        if (i == 0) {
            // The image in a one-image file starts at byte 22, after the 6-byte header and a
            // single 16-byte entry.
            EXPECT_EQ(image, std::vector<unsigned char>(small.begin() + 22, small.end()));
        }
        // The width is one byte, so the format writes 256 as 0.
        sizes.push_back(ico[entry] ? ico[entry] : 256);
    }
    // Only the first 8 bytes of the entry, width to bit depth, are compared. The offset could not
    // match: 22 in the small file, at least 134 behind eight entries.
    EXPECT_TRUE(std::equal(ico.begin() + 6, ico.begin() + 6 + 8, small.begin() + 6));
    EXPECT_EQ(sizes, (std::vector<int>{32, 16, 20, 24, 40, 48, 64, 256}));
    EXPECT_NE(LoadIconW(GetModuleHandleW(nullptr), L"MAINICON"), nullptr);
}

TEST(StoredResources, ManifestIsResourceOneLanguageNeutral)
{
    // Windows looks for an executable's manifest under ID 1 of RT_MANIFEST.
    const std::vector<unsigned char> manifest =
        ResourceIn(RT_MANIFEST, MAKEINTRESOURCEW(1), MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
    EXPECT_EQ(manifest, FileBytes(TOLVI_MANIFEST));
    const std::string text(manifest.begin(), manifest.end());
    EXPECT_NE(text.find("Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
              std::string::npos);
    EXPECT_NE(text.find(">PerMonitorV2"), std::string::npos);
}

} // namespace
