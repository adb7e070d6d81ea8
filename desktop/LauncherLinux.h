#pragma once

#include <filesystem>
#include <string>

namespace desktop {

// The icon theme name of the program when it runs from an installed place (its icon
// sits in the hicolor theme beside its bin/ folder); empty when it runs from a build.
std::string InstalledIconName(const std::filesystem::path& exePath);

} // namespace desktop
