#include "StoredResources.h"
#include "Utf16.h"

#include <windows.h>

#include <string>

namespace resources {

using win::Widen;

// The resource section of the executable itself; a loaded resource stays mapped for the
// life of the process, so the bytes need no copy and no release.
Bytes PlatformStoredBytes(std::string_view upperName, std::string_view upperType)
{
    const std::wstring name = Widen(upperName);
    const std::wstring typeName = Widen(upperType);
    const wchar_t* type = upperType == names::BitmapType ? RT_BITMAP : typeName.c_str();
    const HMODULE exe = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(exe, name.c_str(), type);
    const HGLOBAL loaded = found ? LoadResource(exe, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return {};
    return {static_cast<const unsigned char*>(data), SizeofResource(exe, found)};
}

} // namespace resources
