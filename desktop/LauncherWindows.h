#pragma once

#include <filesystem>

namespace desktop {

// The user's desktop folder as the shell knows it (known folder Desktop); empty when the
// shell has none.
std::filesystem::path DesktopFolder();

} // namespace desktop
