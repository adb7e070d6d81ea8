/*
 * Checks how stored bytes are looked up by name and type, with a small table defined here
 * answering as the platform. The table logs its lookups in platformAsked, so the tests can check
 * both what was found and what was asked for. The fixture clears that log before a test and
 * removes the override after it, since both would otherwise carry over into the next test.
 */
#include "StoredResources.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using resources::Bytes;

namespace {

const unsigned char tick[] = {1, 2, 3};
const unsigned char chime[] = {4, 5, 6, 7};
const unsigned char standIn[] = {9};

// What the platform was asked for, type then name.
std::vector<std::pair<std::string, std::string>> platformAsked;

} // namespace

// A platform table that holds BITMAP/YES and WAVE/RIGHT, stored upper case.
Bytes resources::PlatformStoredBytes(std::string_view upperName, std::string_view upperType)
{
    // Logged before the match, so a lookup that finds nothing still counts.
    platformAsked.emplace_back(upperType, upperName);
    if (upperType == "BITMAP" && upperName == "YES")
        return tick;
    if (upperType == "WAVE" && upperName == "RIGHT")
        return chime;
    return {};
}

namespace {

class StoredResources : public ::testing::Test
{
protected:
    void SetUp() override { platformAsked.clear(); }
    void TearDown() override { resources::SetStoredBytesOverride({}); }
};

// Compares address and length, not contents: equal bytes at another address fail, which is how the
// tests notice a copy.
bool Same(Bytes found, Bytes stored)
{
    return found.data() == stored.data() && found.size() == stored.size();
}

} // namespace

TEST_F(StoredResources, FindsNamesAndTypesWhateverTheirCase)
{
    const std::pair<const char*, const char*> yes[] = {
        {"yes", "bitmap"}, {"YES", "BITMAP"}, {"Yes", "Bitmap"}, {"yEs", "bItMaP"}};
    for (const auto& [name, type] : yes)
        EXPECT_TRUE(Same(resources::StoredBytes(name, type), tick)) << name << "/" << type;
    // The bytes in place, not a copy.
    EXPECT_TRUE(
        Same(resources::StoredBytes(resources::names::Right, resources::names::WaveType), chime));
    EXPECT_TRUE(Same(resources::StoredBytes("right", "wave"), chime));
}

TEST_F(StoredResources, AsksThePlatformInUpperCase)
{
    resources::StoredBytes("light-2_x", "bmp");
    resources::StoredBytes("\xe5\x9b\xbe", "Png"); // bytes outside ASCII pass unchanged
    const std::vector<std::pair<std::string, std::string>> expected = {{"BMP", "LIGHT-2_X"},
                                                                       {"PNG", "\xe5\x9b\xbe"}};
    EXPECT_EQ(platformAsked, expected);
}

TEST_F(StoredResources, MissingNamesFindNothing)
{
    // The first three have both parts filled in but match no entry, even yes/WAVE, whose halves
    // each exist in different entries; they reach the table. The other three have an empty part,
    // hence the count of 3 below.
    const std::pair<const char*, const char*> cases[] = {
        {"maybe", "WAVE"}, {"right", "MIDI"}, {"yes", "WAVE"},
        {"", "WAVE"},      {"right", ""},     {"", ""},
    };
    for (const auto& [name, type] : cases)
        EXPECT_TRUE(resources::StoredBytes(name, type).empty()) << name << "/" << type;
    EXPECT_EQ(platformAsked.size(), 3u) << "an empty name or type never reaches the platform";
}

TEST_F(StoredResources, OverrideStandsInForSomeResources)
{
    std::vector<std::pair<std::string, std::string>> overrideAsked;
    resources::SetStoredBytesOverride(
        [&](std::string_view name, std::string_view type) -> std::optional<Bytes> {
            overrideAsked.emplace_back(name, type);
            if (name == "Yes")
                return Bytes(standIn);
            if (name == "right")
                return Bytes(); // gone missing
            // nullopt passes the lookup on to the platform table, while the empty Bytes above is
            // itself the answer and ends it.
            return std::nullopt;
        });
    EXPECT_TRUE(Same(resources::StoredBytes("Yes", "Bitmap"), standIn));
    EXPECT_TRUE(resources::StoredBytes("right", "WAVE").empty());
    EXPECT_TRUE(Same(resources::StoredBytes("RIGHT", "wave"), chime)); // kept built in
    EXPECT_TRUE(Same(resources::StoredBytes("yes", "BITMAP"), tick));

    // The override gets the caller's spelling, not upper case, so RIGHT fails its comparison with
    // right and falls through to the table.
    const std::vector<std::pair<std::string, std::string>> asAsked = {
        {"Yes", "Bitmap"}, {"right", "WAVE"}, {"RIGHT", "wave"}, {"yes", "BITMAP"}};
    EXPECT_EQ(overrideAsked, asAsked);

    resources::SetStoredBytesOverride({});
    EXPECT_TRUE(Same(resources::StoredBytes("Yes", "Bitmap"), tick));
    EXPECT_TRUE(Same(resources::StoredBytes("right", "WAVE"), chime));
}
