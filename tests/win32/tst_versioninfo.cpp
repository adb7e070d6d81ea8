// What Windows shows as the program's name, maker and version (file properties, the task
// manager, the taskbar's group): the version information inside tolvi-math.exe.
#include "AppIdentity.h"
#include "Utf16.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// Checks the version resource of the built program, named by TOLVI_PROGRAM, against the constants
// in identity. SetUp reads the whole resource into block_ before each test, Entry looks up a path
// in that block, and Text builds on Entry to read one named string. The pointers Entry returns
// lead into block_, so they hold only while it is neither resized nor destroyed. The language test
// instead opens the program file itself and searches its resources.
class ProgramVersionInfo : public testing::Test
{
protected:
    void SetUp() override
    {
        const std::wstring program = win::Widen(TOLVI_PROGRAM);
        // A size of 0 means failure and leaves the block empty. The assertion then ends SetUp, and
        // the test body does not run.
        block_.resize(GetFileVersionInfoSizeW(program.c_str(), nullptr));
        ASSERT_FALSE(block_.empty()) << "no version information in " << TOLVI_PROGRAM;
        ASSERT_TRUE(GetFileVersionInfoW(program.c_str(), 0, DWORD(block_.size()), block_.data()));
    }

    // One entry of the block, or null when there is none.
    const void* Entry(const std::wstring& path, UINT& size)
    {
        // VerQueryValueW counts size in characters for strings but in bytes for the root and
        // translation entries, so callers must read it accordingly.
        void* value = nullptr;
        size = 0;
        return VerQueryValueW(block_.data(), path.c_str(), &value, &size) ? value : nullptr;
    }

    // The key joins language 0804 and code page 04b0, which is 1200 in decimal, the pair the
    // Translation entry must also name. A stored "1.2.3" reports length 6 and yields 5 characters.
    // A missing or zero-length entry gives an empty string, which also keeps length - 1 from
    // wrapping round.
    std::wstring Text(const wchar_t* name)
    {
        UINT length = 0;
        const void* text = Entry(std::wstring(L"\\StringFileInfo\\080404b0\\") + name, length);
        // The length counts the terminating null.
        return text && length ? std::wstring(static_cast<const wchar_t*>(text), length - 1)
                              : std::wstring();
    }

    std::vector<char> block_;
};

TEST_F(ProgramVersionInfo, NamesTheProgramItsMakerAndVersionInChinesePrc)
{
    const struct
    {
        const wchar_t* name;
        const char* expected;
    } texts[] = {
        {L"ProductName", identity::Name},    {L"FileDescription", identity::Name},
        {L"CompanyName", identity::Vendor},  {L"ProductVersion", identity::Version},
        {L"FileVersion", identity::Version}, {L"OriginalFilename", "tolvi-math.exe"},
    };
    for (const auto& text : texts)
        EXPECT_EQ(Text(text.name), win::Widen(text.expected)) << text.expected;
    // The table above compares with identity::Name, so this literal catches a change to the
    // constant itself.
    EXPECT_EQ(Text(L"ProductName"), L"Tolvi\u7b97\u6570");

    UINT size = 0;
    const auto* translation = static_cast<const WORD*>(Entry(L"\\VarFileInfo\\Translation", size));
    ASSERT_TRUE(translation);
    // One language and code page pair takes 4 bytes, so a second translation would fail here.
    ASSERT_EQ(size, 2 * sizeof(WORD));
    EXPECT_EQ(translation[0], 0x0804); // Chinese (PRC), 2052
    EXPECT_EQ(translation[1], 1200);   // UTF-16
}

TEST_F(ProgramVersionInfo, LegalCopyrightNamesTheMakerAndTheLicence)
{
    const std::wstring copyright = Text(L"LegalCopyright");
    EXPECT_NE(copyright.find(win::Widen(identity::Vendor)), std::wstring::npos);
    EXPECT_NE(copyright.find(L"GPL-3.0-or-later"), std::wstring::npos);
    EXPECT_STREQ(identity::License, "GPL-3.0-or-later");
}

TEST_F(ProgramVersionInfo, IsStoredUnderChinesePrc)
{
    // Loading as a data file maps the program for resource lookup without running any of its code.
    const HMODULE program =
        LoadLibraryExW(win::Widen(TOLVI_PROGRAM).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_TRUE(program);
    // The language a resource is filed under is separate from the one its string table names, so
    // the block's own entries cannot prove it.
    EXPECT_TRUE(FindResourceExW(program, RT_VERSION, MAKEINTRESOURCEW(1),
                                MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED)));
    FreeLibrary(program);
}

TEST_F(ProgramVersionInfo, NumbersAreTheProjectVersion)
{
    UINT size = 0;
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(Entry(L"\\", size));
    ASSERT_TRUE(fixed);
    // The size is checked before any field is read through the pointer.
    ASSERT_GE(size, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, 0xfeef04bdu);
    EXPECT_EQ(fixed->dwFileType, DWORD(VFT_APP));
    // Each DWORD packs two 16-bit numbers, high word first. 0x00010002 and 0x00030000 give
    // "1.2.3"; the last word is left out, and for the file version it must be 0.
    const auto text = [](DWORD high, DWORD low) {
        return std::to_string(HIWORD(high)) + '.' + std::to_string(LOWORD(high)) + '.' +
               std::to_string(HIWORD(low));
    };
    EXPECT_EQ(text(fixed->dwFileVersionMS, fixed->dwFileVersionLS), identity::Version);
    EXPECT_EQ(text(fixed->dwProductVersionMS, fixed->dwProductVersionLS), identity::Version);
    EXPECT_EQ(LOWORD(fixed->dwFileVersionLS), 0);
}

} // namespace
