#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

// The pictures, sounds and icon built into the executable, found by type and name. Names
// and types are matched without regard to case ("yes", "YES" and "Yes" are one name); they
// are stored upper case. The bytes live as long as the process.
namespace resources {

using Bytes = std::span<const unsigned char>;

// The stored bytes of type/name ("WAVE", "right"); empty when missing.
Bytes StoredBytes(std::string_view name, std::string_view type);

// Where the stored bytes come from on this platform: the Qt resource table on Linux, the
// executable's resource section on Windows. Gets name and type upper case and never empty.
// Each platform defines it once: on Linux the Qt adapter (target `resources`) does.
Bytes PlatformStoredBytes(std::string_view upperName, std::string_view upperType);

// Stands in for the built-in bytes of some resources (tests make a picture go missing or
// arrive cut short); gets name and type as asked for and returns std::nullopt to keep the
// built-in bytes. An empty function restores the plain lookup.
using StoredBytesOverride =
    std::function<std::optional<Bytes>(std::string_view name, std::string_view type)>;
void SetStoredBytesOverride(StoredBytesOverride override);

// The resources the program itself uses, by type and name as stored.
namespace names {
inline constexpr std::string_view Bitmap = "BITMAP"; // a DIB without file header
inline constexpr std::string_view Yes = "yes";
inline constexpr std::string_view No = "no";
inline constexpr std::string_view BmpType = "bmp"; // a complete bitmap file
inline constexpr std::string_view Light = "light";
inline constexpr std::string_view WaveType = "WAVE";
inline constexpr std::string_view Right = "right";
inline constexpr std::string_view Wrong = "wrong";
inline constexpr std::string_view JpegType = "JPEG";
inline constexpr std::string_view Background = "BACKGROUND";
inline constexpr std::string_view PngType = "PNG";
inline constexpr std::string_view Glyph = "GLYPH";
inline constexpr std::string_view IconType = "ICON"; // an .ico file on Linux
inline constexpr std::string_view MainIcon = "MAINICON";
} // namespace names

} // namespace resources
