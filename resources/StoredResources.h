#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "StoredNames.h"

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

} // namespace resources
