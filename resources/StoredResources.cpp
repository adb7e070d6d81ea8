/*
 * Looks stored bytes up by name and type, asking the replaceable override first and the platform's
 * lookup second.
 */
#include "StoredResources.h"

#include <string>
#include <utility>

namespace resources {

namespace {

StoredBytesOverride storedBytesOverride;

// Names and types are plain ASCII; other bytes pass through unchanged.
std::string Upper(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return upper;
}

} // namespace

Bytes StoredBytes(std::string_view name, std::string_view type)
{
    if (name.empty() || type.empty())
        return {};
    // An override that returns an empty span still counts as an answer, which makes the resource
    // appear missing; only std::nullopt goes on to the platform lookup.
    if (storedBytesOverride)
        if (const std::optional<Bytes> bytes = storedBytesOverride(name, type))
            return *bytes;
    return PlatformStoredBytes(Upper(name), Upper(type));
}

void SetStoredBytesOverride(StoredBytesOverride override)
{
    storedBytesOverride = std::move(override);
}

} // namespace resources
