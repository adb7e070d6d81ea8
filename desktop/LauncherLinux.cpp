/*
 * Writes a .desktop launcher completely under a hidden temporary name in the desktop folder, then
 * gives it its final name by a step that refuses to overwrite. WriteLauncher checks the folder and
 * the target, fills the temporary file with DesktopEntryText and syncs it before PutInPlace, so
 * the final name never shows partial contents. Two guard objects close the descriptor and remove
 * the temporary name on every return, and errno values become LauncherResult values along the way.
 */
#include "LauncherLinux.h"

#include "AppIdentity.h"
#include "DesktopEntry.h"
#include "Launcher.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace desktop {
namespace {

namespace fs = std::filesystem;

// The installed icon's file name, without .svg.
constexpr std::string_view AppId = identity::AppId;

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { close(); }

    int get() const { return fd_; }
    // Closing can report a delayed write error, so callers check it.
    bool close()
    {
        // Cleared before closing, so the destructor does nothing after an explicit close; a second
        // close could hit a number already reused elsewhere.
        const int fd = std::exchange(fd_, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

// Removes the temporary name on every path out; once linked, the launcher keeps its own name.
class TemporaryName
{
public:
    explicit TemporaryName(std::string path) : path_(std::move(path)) {}
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;
    // After a successful rename the name is already gone, and the failed unlink is ignored.
    ~TemporaryName() { ::unlink(path_.c_str()); }

private:
    std::string path_;
};

// A write may take only part of the bytes: if 100 of 300 go out, the next pass sends the remaining
// 200. A signal before any byte is written just repeats the call.
bool WriteAll(int fd, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

LauncherResult CreateFailure(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return LauncherResult::NotWritable;
    // Still possible after the IsFolder check, if the folder disappears in between.
    case ENOENT:
    case ENOTDIR:
        return LauncherResult::NoDesktopFolder;
    default:
        return LauncherResult::WriteFailed;
    }
}

// Gives the finished file its name without ever replacing one that is there.
LauncherResult PutInPlace(const std::string& temporary, const std::string& target)
{
    if (::link(temporary.c_str(), target.c_str()) == 0)
        return LauncherResult::Created;
    if (errno == EEXIST)
        return LauncherResult::Exists;
    // Some file systems (FAT desktops on removable disks) have no hard links.
    if (errno != EPERM && errno != EOPNOTSUPP)
        return LauncherResult::WriteFailed;
    // A plain rename would silently replace the target; this flag turns that into EEXIST.
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return LauncherResult::Created;
    return errno == EEXIST ? LauncherResult::Exists : LauncherResult::WriteFailed;
}

// Makes the new directory entry durable. Failure is ignored because the launcher already exists by
// then.
void SyncFolder(const fs::path& folder)
{
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
}

bool IsFolder(const fs::path& path)
{
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

} // namespace

LauncherResult WriteLauncher(const fs::path& desktopDir, std::string_view name,
                             const fs::path& exePath)
{
    if (!IsFolder(desktopDir))
        return LauncherResult::NoDesktopFolder;
    const std::string fileName = std::string(name) + ".desktop";
    const std::string target = (desktopDir / fileName).native();
    struct stat existing;
    // lstat does not follow links, so even a dangling symlink counts as existing. This is only an
    // early exit; PutInPlace settles races.
    if (::lstat(target.c_str(), &existing) == 0)
        return LauncherResult::Exists;

    // Hidden, so a desktop does not show the half-written file.
    std::string temporary = (desktopDir / ('.' + fileName + ".XXXXXX")).native();
    // Replaces the X's inside the string itself, so only afterwards does it hold the real name
    // that TemporaryName and PutInPlace need.
    FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.get() < 0)
        return CreateFailure(errno);
    TemporaryName removeTemporary(temporary);

    const std::string text = DesktopEntryText(name, exePath, InstalledIconName(exePath));
    // mkostemp creates the file for its owner only, so the mode is widened, before the sync that
    // should cover it.
    if (!WriteAll(file.get(), text) || ::fchmod(file.get(), 0755) != 0 ||
        ::fsync(file.get()) != 0 || !file.close())
        return LauncherResult::WriteFailed;
    const LauncherResult result = PutInPlace(temporary, target);
    if (result == LauncherResult::Created)
        SyncFolder(desktopDir);
    return result;
}

std::string InstalledIconName(const fs::path& exePath)
{
    std::error_code error;
    const fs::path exe = exePath.is_absolute() ? exePath : fs::current_path(error) / exePath;
    // For /usr/bin/app this looks under /usr/bin/../share, that is /usr/share. An empty result
    // makes DesktopEntryText leave out the Icon line.
    const fs::path icon =
        exe.parent_path() / "../share/icons/hicolor/scalable/apps" / (std::string(AppId) + ".svg");
    return fs::exists(icon, error) ? std::string(AppId) : std::string();
}

} // namespace desktop
